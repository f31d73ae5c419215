/*
 * Walks the interface folders under a root and reduces them to one reachability value. Each
 * interface passes a loopback test, then a link test, and what remains counts as mobile or LAN.
 * Nothing is kept between calls, and an unreadable operstate or carrier reads as empty text, so it
 * fails the link test instead of raising an error.
 */
#include "engine/platform/NetworkProbe.h"

#include <fstream>
#include <string>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLoopbackType = "772";  // ARPHRD_LOOPBACK

// The first line of a small attribute file, without surrounding white space; "" if unreadable
// (the kernel refuses to read carrier while an interface is down).
std::string ReadAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    const auto first = line.find_first_not_of(" \t\r");
    const auto last = line.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

// A name prefix settles it first, as in "rmnet0"; otherwise the DEVTYPE line in uevent decides,
// and a missing uevent means not mobile.
bool IsMobileData(const fs::path& dir, const std::string& name) {
    for (const char* prefix : {"wwan", "rmnet", "ccmni"})
        if (name.rfind(prefix, 0) == 0) return true;
    std::ifstream uevent(dir / "uevent");
    for (std::string line; std::getline(uevent, line);)
        if (line == "DEVTYPE=wwan") return true;
    return false;
}

bool LinkIsUp(const fs::path& dir) {
    // Drivers without link detection (tun, some virtual ones) report "unknown" while working.
    const std::string state = ReadAttribute(dir / "operstate");
    return (state == "up" || state == "unknown") && ReadAttribute(dir / "carrier") == "1";
}

}  // namespace

const char* ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "Unknown";
}

NetworkReachability NetworkProbe::Read(const fs::path& root) {
    bool lan = false;
    bool mobile = false;
    std::error_code ec;
    // The error_code overloads stop the walk on a failure instead of throwing; links found before
    // it still count.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path dir = it->path();
        const std::string name = dir.filename().string();
        if (name == "lo" || ReadAttribute(dir / "type") == kLoopbackType || !LinkIsUp(dir)) continue;
        (IsMobileData(dir, name) ? mobile : lan) = true;
    }
    // LAN outranks mobile, so with both "eth0" and "wwan0" up the result is
    // ReachableViaLocalAreaNetwork.
    if (lan) return NetworkReachability::ReachableViaLocalAreaNetwork;
    return mobile ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
