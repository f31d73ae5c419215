#pragma once
// A run of the game, whatever shows it: a seeded world with the preferences, the analytics log and
// the attribution log of the data folder open and the simulated ad networks wired in, booting
// straight into gameplay, its frames given by a FrameLoop.

#include <iosfwd>

#include "app/AppOptions.h"
#include "app/FrameLoop.h"

namespace app {

// Plays until the run's length is over (AppOptions), the asked-for levels are finished, the game
// quits or `loop` gives no more frames; returns the exit code. Each finished level prints one
// JSON line on `out`. A replay script that does not parse, a level file that does not load, or an
// ad settings file that is refused is reported on `err` before anything runs (the script and the
// ad settings with the usage exit code).
int RunGame(const AppOptions& options, FrameLoop& loop, std::ostream& out, std::ostream& err);

}  // namespace app
