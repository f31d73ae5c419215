/*
 * Builds small fake interface trees in a temporary folder and checks which reachability
 * NetworkProbe::Read derives from them. Each parameterized case goes through MakeTree to disk, and
 * the probe is then pointed at that root. The last test reaches the same probe through
 * Application, whose shared state supplies the root and an optional override.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/NetworkProbe.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing_support::TempFolder;

namespace {

// One interface folder of a fake /sys/class/net: attribute file -> content. An absent "carrier"
// is what the kernel gives for an interface that is down (the read fails).
using Interface = std::map<std::string, std::string>;

// Writes over files that already exist but removes none, so a second call on the same root leaves
// behind attributes that the new map lacks.
void MakeTree(const std::filesystem::path& root, const std::map<std::string, Interface>& interfaces) {
    for (const auto& [name, attributes] : interfaces) {
        std::filesystem::create_directories(root / name);
        for (const auto& [file, content] : attributes) std::ofstream(root / name / file) << content << "\n";
    }
}

// Differs from the tunnel case below only by the type file and the folder name. The case with
// "lo1" expects the same result as "lo", so the name alone cannot decide.
const Interface kLoopback = {{"operstate", "unknown"}, {"carrier", "1"}, {"type", "772"}};
const Interface kUp = {{"operstate", "up"}, {"carrier", "1"}, {"type", "1"}};
const Interface kDown = {{"operstate", "down"}, {"type", "1"}};

struct Case {
    std::string name;
    std::map<std::string, Interface> interfaces;
    NetworkReachability expected;
};

class NetworkProbeTest : public ::testing::TestWithParam<Case> {};

TEST_P(NetworkProbeTest, ReadsTheLinkStateOfTheInterfaces) {
    TempFolder root;
    MakeTree(root.path(), GetParam().interfaces);
    // The second Read runs only when the comparison fails, to put a readable name in the message.
    EXPECT_EQ(NetworkProbe::Read(root.path()), GetParam().expected) << ToString(NetworkProbe::Read(root.path()));
}

using R = NetworkReachability;
// The case name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, NetworkProbeTest,
    ::testing::Values(
        Case{"NoInterfaces", {}, R::NotReachable},
        Case{"LoopbackOnly", {{"lo", kLoopback}}, R::NotReachable},
        Case{"LoopbackUnderAnotherName", {{"lo1", kLoopback}}, R::NotReachable},
        Case{"EthernetDown", {{"lo", kLoopback}, {"eth0", kDown}}, R::NotReachable},
        Case{"EthernetUp", {{"lo", kLoopback}, {"eth0", kUp}}, R::ReachableViaLocalAreaNetwork},
        Case{"UpWithoutCarrier", {{"eth0", {{"operstate", "up"}, {"carrier", "0"}}}}, R::NotReachable},
        Case{"DormantWithCarrier", {{"wlan0", {{"operstate", "dormant"}, {"carrier", "1"}}}}, R::NotReachable},
        Case{"TunnelWithoutLinkDetection", {{"tun0", {{"operstate", "unknown"}, {"carrier", "1"}}}},
             R::ReachableViaLocalAreaNetwork},
        Case{"MobileDataByName", {{"rmnet_data0", kUp}, {"wlan0", kDown}}, R::ReachableViaCarrierDataNetwork},
        Case{"MobileDataByDeviceType",
             {{"usb0", {{"operstate", "up"}, {"carrier", "1"}, {"uevent", "INTERFACE=usb0\nDEVTYPE=wwan"}}}},
             R::ReachableViaCarrierDataNetwork},
        Case{"WifiWinsOverMobileData", {{"rmnet_data0", kUp}, {"wlan0", kUp}}, R::ReachableViaLocalAreaNetwork}),
    [](const auto& info) { return info.param.name; });

TEST(NetworkProbeRootTest, AMissingRootIsNotReachable) {
    TempFolder root;
    EXPECT_EQ(NetworkProbe::Read(root / "absent"), NetworkReachability::NotReachable);
}

TEST(ApplicationReachabilityTest, ReadsTheInjectedRootUnlessOverridden) {
    World world;
    TempFolder root;
    MakeTree(root.path(), {{"eth0", kUp}});
    Application::state().networkRoot = root.path();
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);

    // This rewrites operstate and type, but the carrier file from kUp stays on disk. It has to be
    // removed by hand to match a downed interface.
    MakeTree(root.path(), {{"eth0", kDown}});
    std::filesystem::remove(root / "eth0" / "carrier");
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable) << "read afresh each time";

    // eth0 is still down here, so the expected value can only come from the override.
    Application::state().reachabilityOverride = NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

}  // namespace
