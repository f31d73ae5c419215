#pragma once
// Live switches over the simulated ad networks, for the developer overlay and for tests: they
// act on both networks and each one-shot switch clears itself once used.

namespace services {

struct SimulatedAdControls {
    bool forceNoFill = false;             // every load fails to fill while set
    bool failNextDisplay = false;         // the next full-screen ad shown fails to display
    bool closeNextRewardedEarly = false;  // the next rewarded ad is closed by the user at once
};

}  // namespace services
