#pragma once
// The command line of glimmerbake:
//   glimmerbake [--headless] [--seed N] [--data-dir DIR] [--seconds S] [--fixed-dt S] [--network MODE]
//               [--input FILE | --autoplay] [--levels N] [--level-dir DIR] [--window WxH]
//               [--screenshot FILE [--at S]] [--bench-frames N [--bench-donuts N]]
//   glimmerbake prefs [--app] dump | get KEY | set KEY VALUE [--type int|float|string] | delete KEY

#include <iosfwd>
#include <optional>

#include "app/AppOptions.h"
#include "app/Environment.h"
#include "app/ExitCodes.h"

namespace app {

struct ParsedCommandLine {
    std::optional<AppOptions> options;  // empty when the app should stop with exitCode
    int exitCode = kExitOk;
};

// Parses the arguments. --help and --version print to `out`; usage errors print to `err`; both
// leave `options` empty.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, const EnvLookup& env, std::ostream& out,
                                   std::ostream& err);

}  // namespace app
