#pragma once
// The current world's application services: quit, opening web addresses, network reachability,
// memory size, version, focus and pause. The front end (or the headless loop) reports focus and
// pause changes here and reads quitRequested; components hear of them through their
// OnApplicationPause/Focus/Quit hooks.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/platform/NetworkProbe.h"

namespace engine {

class ApplicationState : public System {
public:
    explicit ApplicationState(World& world);

    // Asks the app to end. Components get OnApplicationQuit at the end of this frame, once.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    // The app's last call before the world goes: sends OnApplicationQuit now unless already sent.
    void Shutdown();

    // Records the address and hands an http(s) one to urlHandler; nothing is ever run by a shell.
    void OpenURL(const std::string& url);
    // Every address asked for, in order (also those not handed on).
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // Opens an address for real; set by the front end. Headless runs leave it empty.
    std::function<void(const std::string&)> urlHandler;

    // As the operating system reports a network link, unless overridden.
    NetworkReachability internetReachability() const;
    std::optional<NetworkReachability> reachabilityOverride;
    std::filesystem::path networkRoot = NetworkProbe::kSystemRoot;

    // Total physical memory in MB, unless overridden.
    int systemMemorySize() const;
    std::optional<int> systemMemoryOverride;

    // Whether frames keep running while the app is not focused (the front end reads it).
    bool runInBackground = false;
    // Reported by the front end; the components hear only of changes.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool isPaused() const { return paused_; }
    bool isFocused() const { return focused_; }
    // True while the loop should run frames: not paused, and focused or running in background.
    bool ShouldRunFrames() const { return !paused_ && (focused_ || runInBackground); }

    void EndFrame() override;

private:
    void SendQuitOnce();

    bool quitRequested_ = false;
    bool quitSent_ = false;
    bool paused_ = false;
    bool focused_ = true;
    std::vector<std::string> openedUrls_;
};

}  // namespace engine
