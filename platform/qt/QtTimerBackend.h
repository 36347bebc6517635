#pragma once

#include "platform/Timer.h"

namespace platform::qt {

// Timers on QTimer and descriptor watches on QSocketNotifier: ticks and wakes arrive through
// the GUI thread's event loop, between other events.
class QtTimerBackend : public TimerBackend {
public:
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) override;
    std::unique_ptr<InputWatch> WatchInput(int fd, std::function<void()> onInput) override;
};

}  // namespace platform::qt
