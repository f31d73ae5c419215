#include "app/FrameBench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/ExitCodes.h"
#include "app/GameRun.h"
#include "app/WindowRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/chain/PlayerMovement.h"
#include "game/chain/SnakeController.h"
#include "game/decoration/SnakeBody.h"
#include "game/core/GameConstants.h"
#include "render/GameFrameRenderer.h"
#include "render/Screenshot.h"
#include "render/Window.h"

namespace app {

namespace {

// Simulated seconds the autopilot is given to start the run before the measurement gives up.
constexpr double kLongestWarmUp = 60.0;
// Frames drawn, untimed, after the chain has grown: the donuts settle into line, their price
// popups fade and every mesh is uploaded before timing starts.
constexpr int kSettleFrames = 120;
// The donut shape the chain is grown with.
constexpr std::size_t kBenchShape = 0;
// The distance between donuts along the measured chain.
constexpr float kBenchDonutGap = 0.05f;

// Nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double fraction) {
    const auto rank = std::size_t(std::ceil(fraction * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// A data folder of the measurement's own, so it always plays level 1 and leaves the player's
// progress alone; removed afterwards.
class FreshDataFolder {
public:
    FreshDataFolder() {
        std::random_device seed;
        const auto base = std::filesystem::temp_directory_path();
        do path_ = base / ("glimmerbake-bench-" + std::to_string(seed()));
        while (!std::filesystem::create_directory(path_));
    }
    ~FreshDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class BenchLoop : public FrameLoop {
public:
    BenchLoop(const AppOptions& options, render::Window& window, render::GameFrameRenderer& renderer,
              std::ostream& err)
        : options_(options), window_(window), renderer_(renderer), err_(err) {}

    void Begin(engine::World& world, double) override {
        world.screen().width = window_.drawableWidth();
        world.screen().height = window_.drawableHeight();
    }

    std::optional<float> NextFrame(engine::World& world) override {
        if (failed_ || int(frameMs_.size()) >= options_.benchFrames) return std::nullopt;
        if (!grown_ && world.time().unscaledTimeAsDouble() >= kLongestWarmUp) {
            err_ << "glimmerbake: the run did not start within " << kLongestWarmUp << " simulated seconds\n";
            failed_ = true;
            return std::nullopt;
        }
        frameStart_ = Clock::now();
        return options_.fixedDt;
    }

    void AfterFrame(engine::World& world) override {
        if (!grown_) {
            if (Game::GameConstants::IsPlayerMoving) Grow(world);
            return;
        }
        const Clock::time_point drawStart = Clock::now();
        renderer_.Draw(world, window_.drawableWidth(), window_.drawableHeight());
        window_.Present();
        if (settleLeft_ > 0) {
            --settleLeft_;
            return;
        }
        const Clock::time_point end = Clock::now();
        frameMs_.push_back(std::chrono::duration<double, std::milli>(end - frameStart_).count());
        drawMs_.push_back(std::chrono::duration<double, std::milli>(end - drawStart).count());
        const render::SceneRenderer::Stats& stats = renderer_.sceneStats();
        triangles_ += stats.triangles;
        meshes_ += stats.meshesDrawn;
        culled_ += stats.meshesCulled;
        if (options_.screenshot && int(frameMs_.size()) == options_.benchFrames) SavePicture(world);
    }

    bool failed() const { return failed_; }

    FrameBenchResult Result() const {
        FrameBenchResult result = SummariseFrameTimes(frameMs_);
        result.drawP50Ms = SummariseFrameTimes(drawMs_).p50Ms;
        if (result.frames > 0) {
            result.triangles = std::lround(double(triangles_) / result.frames);
            result.meshes = std::lround(double(meshes_) / result.frames);
            result.culled = std::lround(double(culled_) / result.frames);
        }
        return result;
    }

private:
    using Clock = std::chrono::steady_clock;

    // The measured chain as the last frame showed it, drawn once more outside the timing.
    void SavePicture(engine::World& world) {
        renderer_.Draw(world, window_.drawableWidth(), window_.drawableHeight());
        try {
            render::WritePng(render::ReadFramebuffer(window_.drawableWidth(), window_.drawableHeight()),
                             *options_.screenshot);
        } catch (const render::ScreenshotError& e) {
            err_ << "glimmerbake: " << e.what() << "\n";
            failed_ = true;
        }
    }

    // The chain gets its donuts where the hand is, one after the other, as the magnet hands them over.
    void Grow(engine::World& world) {
        grown_ = true;
        auto* snake = world.FindObjectOfType<Game::SnakeController>();
        if (!snake || snake->changePrefab.size() <= kBenchShape || !snake->changePrefab[kBenchShape]) {
            err_ << "glimmerbake: the level has no chain with donut shape " << kBenchShape << " to grow\n";
            failed_ = true;
            return;
        }
        // Run on, the chain at the game's own gap reaches far past the haze within a second and
        // its looks change at every gate it runs through. So the hand stays where the run began
        // and the chain, packed close, lies ahead of it in view for every frame, the same chain
        // throughout, while the game still steps it.
        snake->donutGap = kBenchDonutGap;
        if (auto* movement = snake->GetComponent<Game::PlayerMovement>()) movement->playerSpeed = 0;
        const engine::vec3 at = snake->BodyParts.empty() || !snake->BodyParts.front()
                                    ? snake->transform().position()
                                    : snake->BodyParts.front()->transform().position();
        for (int i = 0; i < options_.benchDonuts; ++i) {
            engine::GameObject& donut = world.Instantiate(snake->changePrefab[kBenchShape], at);
            // Glazed and sprinkled as the starting donut: four meshes each.
            if (auto* body = donut.GetComponent<Game::SnakeBody>()) {
                body->AddBottomJuice(0);
                body->AddTopJuice(0);
                body->AddSprinkles();
            }
            snake->GrowSnake(donut);
            donut.SetTag("Untagged");
        }
    }

    const AppOptions& options_;
    render::Window& window_;
    render::GameFrameRenderer& renderer_;
    std::ostream& err_;
    bool grown_ = false;
    bool failed_ = false;
    int settleLeft_ = kSettleFrames;
    Clock::time_point frameStart_;
    std::vector<double> frameMs_, drawMs_;
    long triangles_ = 0;
    long meshes_ = 0;
    long culled_ = 0;
};

}  // namespace

FrameBenchResult SummariseFrameTimes(const std::vector<double>& frameMs) {
    FrameBenchResult result;
    if (frameMs.empty()) return result;
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double ms : sorted) total += ms;
    result.frames = int(sorted.size());
    result.fps = total > 0 ? 1000.0 * result.frames / total : 0;
    result.p50Ms = Percentile(sorted, 0.5);
    result.p99Ms = Percentile(sorted, 0.99);
    return result;
}

std::string FrameBenchLine(const FrameBenchResult& r) {
    // Two decimals are more than the measurement's precision; more would only be noise.
    auto rounded = [](double v) { return std::round(v * 100) / 100; };
    nlohmann::ordered_json line = {{"frames", r.frames},       {"fps", rounded(r.fps)},
                                   {"p50_ms", rounded(r.p50Ms)}, {"p99_ms", rounded(r.p99Ms)},
                                   {"draw_p50_ms", rounded(r.drawP50Ms)}, {"triangles", r.triangles}, {"meshes", r.meshes},
                                   {"culled", r.culled}};
    return line.dump();
}

int RunFrameBench(const AppOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<render::Window> window;
    // Timing measures the drawing, so frames do not wait for a display refresh.
    if (!OpenWindow(window, options, /*shown=*/false, /*vsync=*/false, err)) return kExitFailure;
    // The whole frame as the player sees it, scene and UI; made after the window, as it must go
    // while the context is current.
    render::GameFrameRenderer renderer(options.antialias);
    FreshDataFolder folder;
    AppOptions played = options;
    played.dataDir = folder.path();
    played.autoplay = true;
    played.input.reset();  // the autopilot alone drives the measured run
    BenchLoop loop(played, *window, renderer, err);
    // Only the measurement is printed: a level the autopilot finishes meanwhile is not news here.
    std::ostringstream levelLines;
    const int code = RunGame(played, loop, levelLines, err);
    if (code != kExitOk) return code;
    if (loop.failed()) return kExitFailure;
    out << FrameBenchLine(loop.Result()) << std::endl;
    return kExitOk;
}

}  // namespace app
