/*
 * Holds the app's quit, pause and focus state and passes changes on to the world's components.
 * Quit only raises a flag; EndFrame or Shutdown then sends the event through SendQuitOnce, which
 * both share so it goes out once. Memory size and reachability come from the system unless an
 * override is set.
 */
#include "engine/platform/ApplicationState.h"

#include <sys/sysinfo.h>

#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

namespace {
bool IsWebAddress(const std::string& url) {
    auto startsWith = [&](const char* scheme) {
        const std::string s(scheme);
        // An address that is only the scheme is refused, and url[i] below stays in range.
        if (url.size() <= s.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
        return true;
    };
    return startsWith("https://") || startsWith("http://");
}
}  // namespace

ApplicationState::ApplicationState(World& world) : System(world, system_order::kPlatform) {}

void ApplicationState::Quit() { quitRequested_ = true; }

void ApplicationState::EndFrame() {
    if (quitRequested_) SendQuitOnce();
}

void ApplicationState::Shutdown() {
    quitRequested_ = true;
    SendQuitOnce();
}

void ApplicationState::SendQuitOnce() {
    if (quitSent_) return;
    // Set before sending, so a hook that leads back here cannot send it twice.
    quitSent_ = true;
    world().SendApplicationQuit();
}

void ApplicationState::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    // Only web addresses go on: anything else could name a local file or an option to the opener.
    if (!IsWebAddress(url)) {
        Debug::LogError("OpenURL: not opening \"" + url + "\": only http and https addresses are opened");
        return;
    }
    if (urlHandler) urlHandler(url);
    else Debug::Log("OpenURL: " + url);
}

NetworkReachability ApplicationState::internetReachability() const {
    return reachabilityOverride ? *reachabilityOverride : NetworkProbe::Read(networkRoot);
}

int ApplicationState::systemMemorySize() const {
    if (systemMemoryOverride) return *systemMemoryOverride;
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // totalram counts blocks of mem_unit bytes, widened before multiplying: 2097152 blocks of 4096
    // give 8192 MB. A failed query gives 0.
    return int((unsigned long long)info.totalram * info.mem_unit / (1024ull * 1024ull));
}

void ApplicationState::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Stored first, so hooks asking isPaused() see the new value.
    paused_ = paused;
    world().SendApplicationPause(paused);
}

void ApplicationState::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    world().SendApplicationFocus(focused);
}

}  // namespace engine
