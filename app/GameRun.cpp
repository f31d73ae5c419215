#include "app/GameRun.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/Autopilot.h"
#include "app/ExitCodes.h"
#include "app/GameStart.h"
#include "app/LevelFolderChoice.h"
#include "app/LevelResultLine.h"
#include "app/ReplayDriver.h"
#include "app/SimulatedAdNetworks.h"
#include "app/StopSignals.h"
#include "content/LevelBuilder.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/ApplicationState.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/Analytics.h"
#include "game/flow/LevelReport.h"
#include "engine/json/JsonReadError.h"
#include "services/LocalAnalyticsSink.h"
#include "services/LocalAttribution.h"

namespace app {

namespace {

// Seconds of play after the script's last event when no length is given, so its last moves show.
constexpr double kAfterScriptSeconds = 5.0;
// Simulated seconds allowed for each level asked for with --levels; far more than any level takes.
constexpr double kSecondsPerLevel = 600.0;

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

// The analytics sink the game reports to for the run, started as the boot scene starts it.
void StartSink(services::AnalyticsSink& sink) {
    sink.Initialize();
    sink.SetCollectionEnabled(true);
}

// Prints each finished level of the current world as a line and counts them.
class LevelLines {
public:
    LevelLines(std::ostream& out, int wanted) : wanted_(wanted) {
        Game::LevelReport::SetListener([this, &out](const Game::LevelResult& result) {
            out << LevelResultLine(result) << std::endl;  // flushed: a reader may be waiting on it
            ++finished_;
        });
    }
    // The world outlives the counter and may still end a level as it destroys its objects.
    ~LevelLines() { Game::LevelReport::SetListener(nullptr); }

    int finished() const { return finished_; }
    bool allDone() const { return wanted_ > 0 && finished_ >= wanted_; }

private:
    int wanted_;
    int finished_ = 0;
};

// False, having said why, when the script does not parse.
bool LoadReplayOrSay(const AppOptions& options, std::ostream& err, std::optional<ReplayDriver>& replay) {
    if (!options.input) return true;
    try {
        replay.emplace(LoadReplay(*options.input));
        return true;
    } catch (const ReplayError& e) {
        err << "glimmerbake: " << e.what() << "\n";
        return false;
    }
}

// Every level file checked before anything is played: a broken one stops the run here.
std::shared_ptr<const Game::LevelLibrary> LoadLevelsOrSay(const AppOptions& options, std::ostream& err) {
    try {
        return std::make_shared<const Game::LevelLibrary>(Game::LoadLevelLibrary(ChooseLevelFolder(options.levelDir)));
    } catch (const Game::LevelFileError& e) {
        err << "glimmerbake: level files refused: " << e.what() << "\n";
    } catch (const LevelFolderNotFound& e) {
        err << "glimmerbake: " << e.what() << "\n";
    }
    return nullptr;
}

// The ad simulation settings; nullopt, having said why (the file and the field), when refused.
std::optional<services::AdSimulationSettings> LoadAdSettingsOrSay(const AppOptions& options, std::ostream& err) {
    try {
        return services::LoadAdSimulationSettings(ChooseAdSettingsFile(options.adsFile));
    } catch (const engine::JsonReadError& e) {
        err << "glimmerbake: ad settings refused: " << e.what() << "\n";
    } catch (const LevelFolderNotFound& e) {
        err << "glimmerbake: " << e.what() << "\n";
    }
    return std::nullopt;
}

// How long the run may last: --seconds if given, else a cap for the levels asked for, else a
// while after the script, else the default.
double RunSeconds(const AppOptions& options, const std::optional<ReplayDriver>& replay) {
    if (options.secondsGiven) return options.seconds;
    if (options.levels > 0) return kSecondsPerLevel * options.levels;
    if (replay) return replay->lastEventTime() + kAfterScriptSeconds;
    return options.seconds;
}

}  // namespace

int RunGame(const AppOptions& options, FrameLoop& loop, std::ostream& out, std::ostream& err) {
    std::optional<ReplayDriver> replay;
    if (!LoadReplayOrSay(options, err, replay)) return kExitUsage;
    std::shared_ptr<const Game::LevelLibrary> levels = LoadLevelsOrSay(options, err);
    if (!levels) return kExitFailure;
    const std::optional<services::AdSimulationSettings> adSettings = LoadAdSettingsOrSay(options, err);
    if (!adSettings) return kExitUsage;

    // The store and the sink outlive the world: components may still write as they are destroyed.
    // The world holds them, so they go out of use with it.
    engine::PreferenceStore store(options.dataDir);
    services::LocalAnalyticsSink sink(options.dataDir);
    StartSink(sink);
    services::LocalAttribution attribution(options.dataDir);
    engine::World world(options.seed);
    SimulatedAdNetworks ads(world, *adSettings, options.seed, attribution, options.headless);
    // The boot scene's analytics start also hears every paid impression of the mediation SDK.
    sink.SubscribeImpressionRevenue(ads.mediation());
    engine::PreferenceStore::SetCurrent(&store);
    Game::Analytics::SetSink(&sink);
    LevelLines lines(out, options.levels);
    world.frameTime = options.fixedDt;
    engine::ApplicationState& app = world.GetSystem<engine::ApplicationState>();
    ApplyNetworkMode(app, options.network);
    StartGameplay(world, levels);

    const double seconds = RunSeconds(options, replay);
    std::optional<Autopilot> autopilot;
    if (options.autoplay) autopilot.emplace(AutopilotSettings{}, options.seed);
    loop.Begin(world, seconds);
    const StopSignals stop;
    long frame = 0;
    for (std::optional<float> dt;
         !app.quitRequested() && !stop.requested() && !lines.allDone() && (dt = loop.NextFrame(world)); ++frame) {
        if (replay) replay->BeforeFrame(world, world.time().unscaledTimeAsDouble() + *dt);
        if (autopilot) autopilot->BeforeFrame(world);
        world.Frame(*dt);
        loop.AfterFrame(world);
    }
    const bool quitByGame = app.quitRequested() || stop.requested();
    app.Shutdown();
    engine::Debug::Log("Run ended after " + std::to_string(frame) + " frames (" +
                       std::to_string(world.time().unscaledTimeAsDouble()) + " s), seed " +
                       std::to_string(options.seed));
    if (options.levels > 0 && !lines.allDone() && !quitByGame && !loop.endedWithPurpose()) {
        err << "glimmerbake: " << options.levels << " level(s) asked for, " << lines.finished()
            << " finished within " << seconds << " simulated seconds\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace app
