#pragma once
// The two ad networks a run plays with: simulated SDKs over the settings file, each drawing from
// its own stream of the run's seed, wired into the world's ad services together with the run's
// attribution service. Made after the world and gone before it; going, it unwires itself so
// nothing left in the world reaches a gone SDK.

#include <cstdint>

#include "services/AdSimulationSettings.h"
#include "services/InMemoryAppPreferences.h"
#include "services/SimulatedAdControls.h"
#include "services/SimulatedDirectAdSdk.h"
#include "services/SimulatedMediationAdSdk.h"

namespace engine {
class World;
}

namespace services {
class AttributionService;
}

namespace app {

class SimulatedAdNetworks {
public:
    // `closeWhenWatched`: no person will press the close button, so an ad watched to its end
    // closes itself.
    SimulatedAdNetworks(engine::World& world, const services::AdSimulationSettings& settings, std::uint64_t seed,
                        services::AttributionService& attribution, bool closeWhenWatched);
    ~SimulatedAdNetworks();
    SimulatedAdNetworks(const SimulatedAdNetworks&) = delete;
    SimulatedAdNetworks& operator=(const SimulatedAdNetworks&) = delete;

    services::SimulatedMediationAdSdk& mediation() { return mediation_; }
    services::SimulatedDirectAdSdk& direct() { return direct_; }

private:
    engine::World& world_;
    services::InMemoryAppPreferences appPreferences_;
    services::SimulatedMediationAdSdk mediation_;
    services::SimulatedDirectAdSdk direct_;
};

}  // namespace app
