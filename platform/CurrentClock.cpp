/*
 * A file-scope pointer selects the clock; while it is null, CurrentClock returns the static steady
 * clock.
 */
#include "platform/CurrentClock.h"

#include "platform/SteadyClock.h"

namespace platform {

namespace {
SteadyClock steadyClock;
Clock* installedClock = nullptr;
}  // namespace

Clock& CurrentClock() {
    return installedClock ? *installedClock : steadyClock;
}

void InstallClock(Clock* clock) {
    installedClock = clock;
}

}  // namespace platform
