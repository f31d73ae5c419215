#pragma once
// A run of the game without a window: a seeded world stepped at a fixed frame time, with the
// preferences of the data folder open.

#include "app/AppOptions.h"

namespace app {

// Runs until options.seconds of simulated time have passed or the game quits; returns the exit code.
int RunHeadless(const AppOptions& options);

}  // namespace app
