#pragma once
// The app's entry: everything main() does apart from process set-up, callable from tests.

#include <iosfwd>

#include "app/Environment.h"

namespace app {

// Parses the arguments and runs the game or the prefs command; returns the exit code. Command
// output goes to `out`, messages to `err`.
int RunApp(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const EnvLookup& env = SystemEnvironment());

}  // namespace app
