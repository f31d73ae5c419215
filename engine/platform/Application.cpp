/*
 * Static shortcuts that look up the current world on each call and keep no state of their own.
 * Most pass straight to that world's ApplicationState; the version is fixed at build time, and the
 * display setting goes to the world's screen instead.
 */
#include "engine/platform/Application.h"

#include "engine/core/World.h"

#ifndef GLIMMERBAKE_VERSION
#error "GLIMMERBAKE_VERSION comes from the project version in CMake"
#endif

namespace engine {

ApplicationState& Application::state() { return World::Current().GetSystem<ApplicationState>(); }
void Application::Quit() { state().Quit(); }
void Application::OpenURL(const std::string& url) { state().OpenURL(url); }
NetworkReachability Application::internetReachability() { return state().internetReachability(); }
int Application::systemMemorySize() { return state().systemMemorySize(); }
std::string Application::version() { return GLIMMERBAKE_VERSION; }
bool Application::isFocused() { return state().isFocused(); }
bool Application::runInBackground() { return state().runInBackground; }
void Application::SetRunInBackground(bool on) { state().runInBackground = on; }

void Application::KeepScreenAwake(bool on) {
    // Turning this off sets the system setting, not whatever timeout was there before.
    World::Current().screen().sleepTimeout = on ? sleep_timeout::kNeverSleep : sleep_timeout::kSystemSetting;
}

}  // namespace engine
