#include "app/HeadlessRun.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "app/ExitCodes.h"
#include "app/ReplayDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/ApplicationState.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {

namespace {

void ApplyNetworkMode(engine::ApplicationState& app, NetworkMode mode) {
    using engine::NetworkReachability;
    switch (mode) {
        case NetworkMode::Os: app.reachabilityOverride.reset(); break;
        case NetworkMode::None: app.reachabilityOverride = NetworkReachability::NotReachable; break;
        case NetworkMode::Carrier:
            app.reachabilityOverride = NetworkReachability::ReachableViaCarrierDataNetwork;
            break;
        case NetworkMode::Lan: app.reachabilityOverride = NetworkReachability::ReachableViaLocalAreaNetwork; break;
    }
}

// Makes the store current for the run and no longer current after it.
struct CurrentStore {
    explicit CurrentStore(engine::PreferenceStore& store) { engine::PreferenceStore::SetCurrent(&store); }
    ~CurrentStore() { engine::PreferenceStore::SetCurrent(nullptr); }
};

}  // namespace

int RunHeadless(const AppOptions& options, std::ostream& err) {
    // A broken script stops the run before anything starts.
    std::optional<ReplayDriver> replay;
    if (options.input) {
        try {
            replay.emplace(LoadReplay(*options.input));
        } catch (const ReplayError& e) {
            err << "glimmerbake: " << e.what() << "\n";
            return kExitUsage;
        }
    }
    // The store outlives the world: components may still write preferences as they are destroyed.
    engine::PreferenceStore store(options.dataDir);
    CurrentStore current(store);
    engine::World world(options.seed);
    world.frameTime = options.fixedDt;
    engine::ApplicationState& app = world.GetSystem<engine::ApplicationState>();
    ApplyNetworkMode(app, options.network);

    // Counted in frames rather than summed seconds, so the run length does not drift with rounding.
    const long frames = std::lround(std::ceil(options.seconds / options.fixedDt - 1e-4));
    long frame = 0;
    for (; frame < frames && !app.quitRequested(); ++frame) {
        if (replay) replay->BeforeFrame(world, world.time().unscaledTimeAsDouble() + options.fixedDt);
        world.Frame(options.fixedDt);
    }
    app.Shutdown();
    engine::Debug::Log("Headless run ended after " + std::to_string(frame) + " frames (" +
                       std::to_string(world.time().unscaledTimeAsDouble()) + " s), seed " +
                       std::to_string(options.seed));
    return kExitOk;
}

}  // namespace app
