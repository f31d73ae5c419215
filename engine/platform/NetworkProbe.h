#pragma once
// Whether the operating system reports a network link, read from the kernel's interface list
// (/sys/class/net on Linux). A link is not a promise that the internet answers, only that a
// non-loopback interface is up with a carrier.

#include <filesystem>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,  // a mobile data link
    ReachableViaLocalAreaNetwork,    // wired or wireless LAN; preferred when both are up
};

const char* ToString(NetworkReachability reachability);

struct NetworkProbe {
    static constexpr const char* kSystemRoot = "/sys/class/net";

    // Reads the interfaces under `root` (one folder per interface with operstate, carrier, type,
    // uevent); a missing or unreadable root reads as NotReachable.
    static NetworkReachability Read(const std::filesystem::path& root = kSystemRoot);
};

}  // namespace engine
