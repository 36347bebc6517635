#include "tools/clone_radio/RealTimeDriver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "platform/Timer.h"

namespace {

// The pause between calls ends when an armed watch's descriptor turns readable: a pause of
// ten seconds within a limit of five would otherwise end the run unfinished.
TEST(RealTimeDriverTest, AnArmedWatchEndsThePauseAndIsCalledOnce) {
    sim::RealTimeDriver driver;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    int calls = 0;
    std::unique_ptr<platform::InputWatch> watch =
        platform::Timers().WatchInput(pipeEnds[0], [&] { ++calls; });
    ASSERT_TRUE(watch);
    ASSERT_EQ(write(pipeEnds[1], "x", 1), 1);
    EXPECT_FALSE(driver.RunUntil([&] { return calls > 0; }, 20, [] { return 5; })) << "not armed";
    watch->Arm();
    EXPECT_TRUE(driver.RunUntil([&] { return calls > 0; }, 5000, [] { return 10000; }));
    EXPECT_FALSE(driver.RunUntil([&] { return calls > 1; }, 20, [] { return 5; }))
        << "once an arming, though the byte waits unread";
    watch.reset();
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

}  // namespace
