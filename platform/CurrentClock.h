#pragma once

#include "platform/Clock.h"

namespace platform {

// Kept apart from Clock, as the steady clock it defaults to derives from Clock.

// The clock in force: the steady clock unless a test installed another.
Clock& CurrentClock();
// Installs a clock (not owned); nullptr restores the steady clock.
void InstallClock(Clock* clock);

}  // namespace platform
