#include "app/HeadlessRun.h"

#include <cmath>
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
#include "app/StopSignals.h"
#include "content/LevelBuilder.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/ApplicationState.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/Analytics.h"
#include "game/flow/LevelReport.h"
#include "services/LocalAnalyticsSink.h"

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

// Makes the store current for the run and no longer current after it.
struct CurrentStore {
    explicit CurrentStore(engine::PreferenceStore& store) { engine::PreferenceStore::SetCurrent(&store); }
    ~CurrentStore() { engine::PreferenceStore::SetCurrent(nullptr); }
};

// The analytics sink the game reports to for the run, started as the boot scene starts it.
struct InstalledSink {
    explicit InstalledSink(services::AnalyticsSink& sink) {
        sink.Initialize();
        sink.SetCollectionEnabled(true);
        Game::Analytics::SetSink(&sink);
    }
    ~InstalledSink() { Game::Analytics::SetSink(nullptr); }
};

// Prints each finished level as a line and counts them.
class LevelLines {
public:
    LevelLines(std::ostream& out, int wanted) : wanted_(wanted) {
        Game::LevelReport::SetListener([this, &out](const Game::LevelResult& result) {
            out << LevelResultLine(result) << std::endl;  // flushed: a reader may be waiting on it
            ++finished_;
        });
    }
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

// How long the run may last: --seconds if given, else a cap for the levels asked for, else a
// while after the script, else the default.
double RunSeconds(const AppOptions& options, const std::optional<ReplayDriver>& replay) {
    if (options.secondsGiven) return options.seconds;
    if (options.levels > 0) return kSecondsPerLevel * options.levels;
    if (replay) return replay->lastEventTime() + kAfterScriptSeconds;
    return options.seconds;
}

// Frames of the fixed frame time until the run's length is over.
class FixedFrames : public FrameLoop {
public:
    explicit FixedFrames(float frameTime) : frameTime_(frameTime) {}
    void Begin(engine::World&, double seconds) override {
        // Counted in frames rather than summed seconds, so the run length does not drift with rounding.
        frames_ = std::lround(std::ceil(seconds / frameTime_ - 1e-4));
    }
    std::optional<float> NextFrame(engine::World&) override {
        if (frame_ >= frames_) return std::nullopt;
        ++frame_;
        return frameTime_;
    }
    void AfterFrame(engine::World&) override {}

private:
    float frameTime_;
    long frames_ = 0;
    long frame_ = 0;
};

}  // namespace

int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err) {
    FixedFrames loop(options.fixedDt);
    return RunGame(options, loop, out, err);
}

int RunGame(const AppOptions& options, FrameLoop& loop, std::ostream& out, std::ostream& err) {
    std::optional<ReplayDriver> replay;
    if (!LoadReplayOrSay(options, err, replay)) return kExitUsage;
    std::shared_ptr<const Game::LevelLibrary> levels = LoadLevelsOrSay(options, err);
    if (!levels) return kExitFailure;

    // The store and the sink outlive the world: components may still write as they are destroyed.
    engine::PreferenceStore store(options.dataDir);
    CurrentStore current(store);
    services::LocalAnalyticsSink sink(options.dataDir);
    InstalledSink installed(sink);
    LevelLines lines(out, options.levels);
    engine::World world(options.seed);
    world.frameTime = options.fixedDt;
    engine::ApplicationState& app = world.GetSystem<engine::ApplicationState>();
    ApplyNetworkMode(app, options.network);
    StartGameplay(world, levels);

    const double seconds = RunSeconds(options, replay);
    std::optional<Autopilot> autopilot;
    if (options.autoplay) autopilot.emplace();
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
