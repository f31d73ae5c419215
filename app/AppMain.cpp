#include "app/AppMain.h"

#include <exception>
#include <ostream>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/PrefsTool.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {

int RunApp(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const EnvLookup& env) {
    ParsedCommandLine parsed = ParseCommandLine(argc, argv, env, out, err);
    if (!parsed.options) return parsed.exitCode;
    const AppOptions& options = *parsed.options;
    try {
        if (options.prefs) return RunPrefsTool(*options.prefs, options.dataDir, out, err);
        if (!options.headless) err << "glimmerbake: the window is not available yet; running headless\n";
        return RunHeadless(options, out, err);
    } catch (const engine::PreferenceError& e) {
        err << "glimmerbake: " << e.what() << "\n";
        return kExitFailure;
    } catch (const std::exception& e) {
        // A fault inside the game: say what it was rather than abort without a word.
        err << "glimmerbake: the run stopped: " << e.what() << "\n";
        return kExitFailure;
    }
}

}  // namespace app
