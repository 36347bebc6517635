/*
 * Checks that QtTimerBackend timers fire through the Qt event loop and may be destroyed inside
 * their own callback. It also checks that an input watch calls once per Arm for a readable
 * descriptor and may be dropped inside its call. Each test makes its own QCoreApplication.
 */
#include "platform/qt/QtTimerBackend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

TEST(QtTimerBackend, TicksThroughTheEventLoopAndSurvivesSelfDestruction) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    platform::qt::QtTimerBackend backend;
    std::unique_ptr<platform::Timer> timer;
    int calls = 0;
    // On the third call the callback destroys its own timer; the timer must cope with that and
    // never fire again.
    timer = backend.CreateTimer([&] {
        if (++calls == 3) {
            timer.reset();
        }
    });
    // A zero interval fires on every pass of the event loop, and setting it enables the timer.
    timer->SetInterval(0);
    EXPECT_TRUE(timer->IsEnabled());
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 200) {
        QCoreApplication::processEvents();
    }
    // Exactly three calls in 200 ms prove that no call followed the timer's destruction.
    EXPECT_EQ(calls, 3);
}

// Serves events for ms milliseconds, so that watches get a chance to fire.
void RunEvents(int ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms) {
        QCoreApplication::processEvents();
    }
}

// A watch calls once an arming for a readable descriptor, even with the byte left unread, and
// its owner may drop it inside the call.
TEST(QtTimerBackend, AnArmedWatchCallsOnceForInputAndMayBeDroppedInsideItsCall) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    platform::qt::QtTimerBackend backend;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    int calls = 0;
    std::unique_ptr<platform::InputWatch> watch = backend.WatchInput(pipeEnds[0], [&] { ++calls; });
    ASSERT_TRUE(watch);
    ASSERT_EQ(write(pipeEnds[1], "x", 1), 1);
    RunEvents(30);
    // The byte is readable already, but a watch that was never armed does not call.
    EXPECT_EQ(calls, 0) << "not armed";
    watch->Arm();
    RunEvents(30);
    EXPECT_EQ(calls, 1) << "once, though the byte waits unread";

    std::unique_ptr<platform::InputWatch> dropping =
        backend.WatchInput(pipeEnds[0], [&] { ++calls, dropping.reset(); });
    dropping->Arm();
    RunEvents(30);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(dropping);
    // Both watches are gone before the pipe ends close.
    watch.reset();
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

}  // namespace
