/*
 * Runs the program's timers from real time by driving a manual clock and scheduler from the steady
 * clock, and wakes input watches through poll. The constructor installs the manual clock and this
 * driver as the clock and timer backend, and the destructor takes both out again. RunUntil is the
 * loop: while the manual clock lags the steady clock it advances the scheduler by the gap, and
 * otherwise it pauses, polling the descriptors of armed watches. A watch calls its callback once
 * for each Arm, because firing disarms it.
 */
#include "tools/clone_radio/RealTimeDriver.h"

#include <poll.h>

#include <algorithm>
#include <utility>

#include "platform/CurrentClock.h"
#include "platform/Timer.h"

namespace sim {

class RealTimeDriver::Watch : public platform::InputWatch {
public:
    // Each watch adds itself to the driver's list here and removes itself in the destructor, so
    // Pause only ever walks live watches.
    Watch(RealTimeDriver& driver, int fd, std::function<void()> onInput)
        : driver_(driver), fd_(fd), onInput_(std::move(onInput)) {
        driver_.watches_.push_back(this);
    }
    ~Watch() override { std::erase(driver_.watches_, this); }
    void Arm() override { armed_ = true; }

    int Fd() const { return fd_; }
    bool Armed() const { return armed_; }
    // Disarms before the call, which may drop the watch.
    void Fire() {
        armed_ = false;
        // The callback is copied before the call because the call may destroy this watch, and
        // onInput_ with it.
        std::function<void()> onInput = onInput_;
        onInput();
    }

private:
    RealTimeDriver& driver_;
    int fd_;
    std::function<void()> onInput_;
    bool armed_ = false;
};

// steady_ is declared before clock_, so it is built first and can seed it; the manual clock starts
// at real time, so the first RunUntil finds no gap to advance.
RealTimeDriver::RealTimeDriver() : clock_(steady_.TickCount()), scheduler_(clock_) {
    platform::InstallClock(&clock_);
    platform::InstallTimers(this);
}

RealTimeDriver::~RealTimeDriver() {
    // The clock and timers are removed in the reverse order of their installation.
    platform::InstallTimers(nullptr);
    platform::InstallClock(nullptr);
}

std::unique_ptr<platform::Timer> RealTimeDriver::CreateTimer(std::function<void()> onTick) {
    return scheduler_.CreateTimer(std::move(onTick));
}

std::unique_ptr<platform::InputWatch> RealTimeDriver::WatchInput(int fd,
                                                                 std::function<void()> onInput) {
    return std::make_unique<Watch>(*this, fd, std::move(onInput));
}

bool RealTimeDriver::RunUntil(const std::function<bool()>& done, uint32_t limitMs,
                              const std::function<int()>& pauseMs) {
    const uint32_t start = steady_.TickCount();
    while (!done()) {
        const uint32_t now = steady_.TickCount();
        // Unsigned subtraction keeps the elapsed time right across a wrap of the tick count: a
        // start of 0xFFFFFF00 and a now of 0x100 give 0x200.
        if (now - start >= limitMs)
            return false;
        // The difference is positive when the manual clock lags. It is negative after a busy wait
        // has moved the manual clock ahead; with steady 1000 and manual 1003 it is -3, so the loop
        // pauses until real time catches up.
        const int32_t behind = static_cast<int32_t>(now - clock_.TickCount());
        if (behind > 0)
            scheduler_.Advance(static_cast<uint32_t>(behind));
        else if (const int pause = pauseMs ? pauseMs() : 1; pause > 0)
            Pause(pause);
    }
    return true;
}

void RealTimeDriver::Pause(int ms) {
    std::vector<pollfd> wanted;
    for (const Watch* watch : watches_)
        if (watch->Armed())
            wanted.push_back({watch->Fd(), POLLIN, 0});
    // With no armed watch there is nothing to poll, so the pause is a plain sleep.
    if (wanted.empty()) {
        steady_.SleepMs(static_cast<uint32_t>(ms));
        return;
    }
    // A timeout (0) or an error (-1) returns without calling any watch.
    if (poll(wanted.data(), wanted.size(), ms) <= 0)
        return;
    // The manual clock is brought up to the wake time before any watch's callback runs.
    CatchUp();
    // A call may drop or add watches: each ready descriptor's watch is looked up afresh.
    for (const pollfd& ready : wanted) {
        if (ready.revents == 0)
            continue;
        const auto found = std::find_if(watches_.begin(), watches_.end(), [&](const Watch* w) {
            return w->Fd() == ready.fd && w->Armed();
        });
        if (found != watches_.end())
            (*found)->Fire();
    }
}

// The woken owner sees the time of its wake, and every timer due by then has fired.
void RealTimeDriver::CatchUp() {
    const int32_t behind = static_cast<int32_t>(steady_.TickCount() - clock_.TickCount());
    if (behind > 0)
        scheduler_.Advance(static_cast<uint32_t>(behind));
}

}  // namespace sim
