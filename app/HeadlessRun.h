#pragma once
// A run of the game without a window: a seeded world stepped at a fixed frame time, with the
// preferences of the data folder open.

#include <iosfwd>

#include "app/AppOptions.h"

namespace app {

// Runs until options.seconds of simulated time have passed or the game quits; returns the exit
// code. A replay script that does not parse is reported on `err` before anything runs.
int RunHeadless(const AppOptions& options, std::ostream& err);

}  // namespace app
