#pragma once
// Live switches over the world's simulated ad networks, for the developer overlay and for tests:
// they act on both networks, and each one-shot switch clears itself once used.

#include <functional>

#include "engine/core/System.h"

namespace services {

// Seconds a simulated user watches before closing an ad early.
inline constexpr double kSimulatedEarlyClose = 0.5;

class SimulatedAdControls : public engine::System {
public:
    explicit SimulatedAdControls(engine::World& world) : engine::System(world, engine::system_order::kPlatform) {}

    bool forceNoFill = false;             // every load fails to fill while set
    bool failNextDisplay = false;         // the next full-screen ad shown fails to display
    bool closeNextRewardedEarly = false;  // the next rewarded ad is closed by the user at once
    // A paid impression now, of the ad or views on screen; set by whoever runs the networks.
    std::function<void()> payNow;
};

}  // namespace services
