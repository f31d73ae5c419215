#pragma once
// Application services for game code, on the current world: Application::Quit(),
// Application::internetReachability() and so on.

#include <string>

#include "engine/platform/ApplicationState.h"

namespace engine {

struct Application {
    // Ends the app after this frame; components get OnApplicationQuit once.
    static void Quit();
    // Opens a web address in the browser (http and https only); recorded in every case.
    static void OpenURL(const std::string& url);
    static NetworkReachability internetReachability();
    // Total physical memory in MB.
    static int systemMemorySize();
    // The installed version text, e.g. "0.1.0".
    static std::string version();
    static bool isFocused();
    static bool runInBackground();
    static void SetRunInBackground(bool on);
    // Keeps the display on while the app runs (or gives it back to the system setting).
    static void KeepScreenAwake(bool on);
    // The current world's application state (hooks, overrides, records).
    static ApplicationState& state();
};

}  // namespace engine
