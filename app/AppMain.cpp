#include "app/AppMain.h"

#include <exception>
#include <ostream>

#include "app/CommandLine.h"
#include "app/FrameBench.h"
#include "app/HeadlessRun.h"
#include "app/PrefsTool.h"
#include "app/WindowRun.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {

namespace {

// A window when there is a display to show it on; offscreen when only a picture is wanted.
int RunShownOrNot(const AppOptions& options, const EnvLookup& env, std::ostream& out, std::ostream& err) {
    if (options.benchFrames > 0) return RunFrameBench(options, out, err);
    if (options.headless) return options.screenshot ? RunWindow(options, false, out, err) : RunHeadless(options, out, err);
    if (HasDisplay(env)) return RunWindow(options, true, out, err);
    if (options.screenshot) return RunWindow(options, false, out, err);
    err << "glimmerbake: the window is not available without a display (DISPLAY and WAYLAND_DISPLAY are unset); "
           "running headless\n";
    return RunHeadless(options, out, err);
}

}  // namespace

int RunApp(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const EnvLookup& env) {
    ParsedCommandLine parsed = ParseCommandLine(argc, argv, env, out, err);
    if (!parsed.options) return parsed.exitCode;
    const AppOptions& options = *parsed.options;
    try {
        // The one display check: `make run` asks it too, before it chooses how to play.
        if (options.displayQuery) return HasDisplay(env) ? kExitOk : kExitFailure;
        if (options.prefs) return RunPrefsTool(*options.prefs, options.dataDir, out, err);
        return RunShownOrNot(options, env, out, err);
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
