#include "app/WindowRun.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "app/DevActions.h"
#include "app/ExitCodes.h"
#include "app/GameRun.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ApplicationState.h"
#include "render/DevOverlay.h"
#include "render/GameFrameRenderer.h"
#include "render/Screenshot.h"
#include "render/SdlAudioBackend.h"
#include "render/SdlInput.h"
#include "render/Window.h"

namespace app {

namespace {

// A frame longer than this (the process was stopped, a breakpoint) is played as this long, so the
// game does not leap ahead.
constexpr float kLongestFrame = 0.1f;
// How long to wait for an event while the game is paused or in the background, in ms.
constexpr int kIdleWaitMs = 100;
// Leeway when comparing the clock with the screenshot's second.
constexpr double kTimeEpsilon = 1e-6;

class WindowLoop : public FrameLoop {
public:
    WindowLoop(const AppOptions& options, bool shown, render::Window& window, render::FrameRenderer& renderer,
               std::ostream& out, std::ostream& err)
        : options_(options), shown_(shown), window_(window), renderer_(renderer), out_(out), err_(err) {}

    void Begin(engine::World& world, double seconds) override {
        // A window plays until closed, and a screenshot run until its picture, unless a length was
        // asked for: the headless default length is for runs nobody watches.
        const bool lengthAsked =
            options_.secondsGiven || (!options_.screenshot && (options_.levels > 0 || options_.input));
        limit_ = lengthAsked ? seconds : std::numeric_limits<double>::infinity();
        if (shown_) {
            overlay_ = std::make_unique<render::DevOverlay>(window_.handle(), DevActions());
            InstallSound(world);
            world.GetSystem<engine::ApplicationState>().urlHandler = [](const std::string& url) {
                SDL_OpenURL(url.c_str());
            };
        }
        MatchScreen(world);
        last_ = Clock::now();
    }

    std::optional<float> NextFrame(engine::World& world) override {
        if (shown_ && !PumpEvents(world)) return std::nullopt;
        if (shotTaken_ || failed_ || world.time().unscaledTimeAsDouble() >= limit_ - kTimeEpsilon) return std::nullopt;
        MatchScreen(world);
        if (!shown_) return options_.fixedDt;
        const Clock::time_point now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        overlay_->RecordFrame(dt);
        return std::clamp(dt, 0.0f, kLongestFrame);
    }

    void AfterFrame(engine::World& world) override {
        endedAt_ = world.time().unscaledTimeAsDouble();
        // F12 reaches the game's input from the keyboard and from a replay alike.
        keyShotWanted_ = keyShotWanted_ || world.GetSystem<engine::InputSystem>().GetKeyDown(engine::KeyCode::F12);
        // A frame that ended by loading a scene would show it woken but not started: the window
        // keeps the last picture, and a screenshot due now waits for the scene's first real frame.
        if (!world.scenes().readyToDraw()) return;
        const bool shotDue = options_.screenshot && !shotTaken_ && endedAt_ >= options_.screenshotAt - kTimeEpsilon;
        if (!shown_ && !shotDue && !keyShotWanted_) return;
        renderer_.Draw(world, window_.drawableWidth(), window_.drawableHeight());
        if (shotDue) {
            failed_ = !Save(ShotFile(shotsSaved_));
            shotTaken_ = !failed_ && ++shotsSaved_ == options_.screenshotCount;
        }
        if (keyShotWanted_) {
            keyShotWanted_ = false;
            Save(options_.dataDir / render::ScreenshotFileName(LocalTimeNow()));
        }
        // Drawn after any screenshot: pictures show the game, not the tools.
        if (overlay_) overlay_->Draw(world);
        if (shown_) window_.Present();
    }

    bool endedWithPurpose() const override { return shotTaken_; }

    // False, having said why, when the asked-for screenshot was not saved.
    bool ScreenshotDone() const {
        if (!options_.screenshot || shotTaken_) return true;
        if (failed_) return false;
        err_ << "glimmerbake: the run ended at " << endedAt_ << " s, before the screenshot at " << options_.screenshotAt
             << " s";
        if (shotsSaved_ > 0) err_ << " had all its " << options_.screenshotCount << " frames (" << shotsSaved_ << " saved)";
        err_ << "\n";
        return false;
    }

private:
    using Clock = std::chrono::steady_clock;

    static bool IsOverlayToggle(const SDL_Event& event) {
        return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat;
    }

    static std::tm LocalTimeNow() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local;
    }

    // The file of the n-th frame saved (from 0): the asked-for file itself when only one is asked
    // for, else that name numbered from 1.
    std::filesystem::path ShotFile(int n) const {
        const std::filesystem::path& file = *options_.screenshot;
        if (options_.screenshotCount == 1) return file;
        char number[16];
        std::snprintf(number, sizeof number, "-%03d", n + 1);
        return file.parent_path() / (file.stem().string() + number + file.extension().string());
    }

    void InstallSound(engine::World& world) {
        try {
            world.GetSystem<engine::AudioMixer>().SetBackend(std::make_unique<render::SdlAudioBackend>());
        } catch (const render::AudioError& e) {
            err_ << "glimmerbake: playing without sound: " << e.what() << "\n";
        }
    }

    // The game's screen is the window's framebuffer, whatever size it has been given; the game's
    // wish to keep the display awake goes to the system's screensaver.
    void MatchScreen(engine::World& world) {
        engine::ScreenState& screen = world.screen();
        screen.width = window_.drawableWidth();
        screen.height = window_.drawableHeight();
        screen.fullScreen = window_.fullscreen();
        const bool keepAwake = screen.sleepTimeout == engine::sleep_timeout::kNeverSleep;
        if (keepAwake == keptAwake_) return;
        keptAwake_ = keepAwake;
        if (keepAwake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }

    render::PointerSpace Space() const {
        render::PointerSpace space;
        SDL_GetWindowSize(window_.handle(), &space.windowWidth, &space.windowHeight);
        space.screenWidth = window_.drawableWidth();
        space.screenHeight = window_.drawableHeight();
        return space;
    }

    void Handle(const SDL_Event& event, engine::World& world) {
        if (overlay_ && IsOverlayToggle(event)) {
            overlay_->Toggle();
            return;
        }
        if (overlay_ && overlay_->HandleEvent(event)) return;
        const render::FrontEndActions actions = render::HandleEvent(event, world, Space());
        if (actions.toggleFullscreen) window_.ToggleFullscreen();
    }

    // Hands every waiting event to the game, and waits while it should not run frames; false
    // once it is to end.
    bool PumpEvents(engine::World& world) {
        auto& app = world.GetSystem<engine::ApplicationState>();
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event, world);
        if (app.ShouldRunFrames() || app.quitRequested()) return !app.quitRequested();
        auto& mixer = world.GetSystem<engine::AudioMixer>();
        const bool wasPaused = mixer.paused();
        mixer.SetPaused(true);
        while (!app.ShouldRunFrames() && !app.quitRequested())
            if (SDL_WaitEventTimeout(&event, kIdleWaitMs)) Handle(event, world);
        mixer.SetPaused(wasPaused);
        // The time spent away is not play time.
        last_ = Clock::now();
        return !app.quitRequested();
    }

    bool Save(const std::filesystem::path& file) {
        try {
            render::WritePng(render::ReadFramebuffer(window_.drawableWidth(), window_.drawableHeight()), file);
            out_ << "glimmerbake: screenshot saved: " << file.string() << std::endl;
            return true;
        } catch (const render::ScreenshotError& e) {
            err_ << "glimmerbake: " << e.what() << "\n";
            return false;
        }
    }

    const AppOptions& options_;
    bool shown_;
    render::Window& window_;
    render::FrameRenderer& renderer_;
    std::ostream& out_;
    std::ostream& err_;
    double limit_ = 0;
    double endedAt_ = 0;  // the clock after the latest frame
    Clock::time_point last_;
    bool shotTaken_ = false;
    bool failed_ = false;
    bool keyShotWanted_ = false;  // F12 was pressed and its picture is not saved yet
    int shotsSaved_ = 0;          // of the asked-for screenshots
    bool keptAwake_ = true;  // SDL starts with the screensaver off
    std::unique_ptr<render::DevOverlay> overlay_;  // F1, in a shown window only
};

}  // namespace

bool HasDisplay(const EnvLookup& env) {
    auto named = [&env](const char* name) {
        const std::optional<std::string> value = env(name);
        return value && !value->empty();
    };
    return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

bool OpenWindow(std::optional<render::Window>& window, const AppOptions& options, bool shown, bool vsync,
                std::ostream& err) {
    render::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.offscreen = !shown;
    windowOptions.vsync = vsync;
    try {
        window.emplace(windowOptions);
    } catch (const render::WindowError& e) {
        err << "glimmerbake: " << e.what() << "\n";
        return false;
    }
    return true;
}

int RunWindow(const AppOptions& options, bool shown, std::ostream& out, std::ostream& err) {
    std::optional<render::Window> window;
    if (!OpenWindow(window, options, shown, render::WindowOptions{}.vsync, err)) return kExitFailure;
    render::GameFrameRenderer renderer(options.antialias);  // made after the window: it must go while the context is current
    WindowLoop loop(options, shown, *window, renderer, out, err);
    // The world, and the sound it owns, is gone when this returns: before the window and its context.
    const int code = RunGame(options, loop, out, err);
    if (code == kExitOk && !loop.ScreenshotDone()) return kExitFailure;
    return code;
}

}  // namespace app
