#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ManualClock.h"
#include "platform/ManualScheduler.h"
#include "platform/SteadyClock.h"
#include "platform/Timer.h"

namespace sim {

// Runs the timers in step with the steady clock, without an event loop: installs itself as the
// timer backend, a manual clock and scheduler behind it, and advances them as real time passes.
// A busy wait that moves the manual clock ahead is then made good in real time before the next
// timer fires. Descriptor watches (a serial device's input wake) are honoured as an event loop
// would: the pause between calls ends early when an armed watch's descriptor turns readable.
// Timers and watches must go before the driver.
class RealTimeDriver : private platform::TimerBackend {
public:
    RealTimeDriver();
    ~RealTimeDriver() override;
    RealTimeDriver(const RealTimeDriver&) = delete;
    RealTimeDriver& operator=(const RealTimeDriver&) = delete;

    // Runs until done() holds or limitMs of real time have passed; returns done(). Between
    // calls it waits pauseMs() (1 ms when not given), as a program's worker would.
    bool RunUntil(const std::function<bool()>& done, uint32_t limitMs,
                  const std::function<int()>& pauseMs = {});

private:
    class Watch;

    std::unique_ptr<platform::Timer> CreateTimer(std::function<void()> onTick) override;
    std::unique_ptr<platform::InputWatch> WatchInput(int fd,
                                                     std::function<void()> onInput) override;
    // Waits up to ms for an armed watch's descriptor, then calls the watches that are ready.
    void Pause(int ms);
    void CatchUp();

    platform::SteadyClock steady_;
    platform::ManualClock clock_;
    platform::ManualScheduler scheduler_;
    std::vector<Watch*> watches_;
};

}  // namespace sim
