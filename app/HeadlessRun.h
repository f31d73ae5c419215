#pragma once
// A run of the game without a window: a seeded world stepped at a fixed frame time, with the
// preferences and the analytics log of the data folder open, booting straight into gameplay.

#include <iosfwd>

#include "app/AppOptions.h"

namespace app {

// Plays until the run's length is over (AppOptions), the asked-for levels are finished or the
// game quits; returns the exit code. Each finished level prints one JSON line on `out`. A replay
// script that does not parse, or a level file that does not load, is reported on `err` before
// anything runs.
int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
