#pragma once
// A direct ad SDK that behaves like a real one, offline: it initialises after a latency, and each
// load answers after a latency with an ad (SimulatedDirectAd) or no fill. Draws come from its own
// seeded random source; every answer and every ad event arrives through ServiceTimers, on the
// main thread and never inside a call of the game.

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "services/AdSimulationSettings.h"
#include "services/DirectAdSdk.h"

namespace engine {
class World;
}

namespace services {

class AdStage;
class ServiceTimers;
class SimulatedDirectAd;
class SimulatedAdControls;

class SimulatedDirectAdSdk : public DirectAdSdk {
public:
    SimulatedDirectAdSdk(engine::World& world, AdNetworkSimulation settings, std::uint64_t seed,
                         const AppPreferenceAccess& appPreferences);

    void Initialize(std::function<void()> onComplete) override;
    void Load(AdFormat f, const std::string& unitId, DirectLoadCallback onResult) override;
    const AppPreferenceAccess& appPreferences() const override { return appPreferences_; }

    // A paid impression, now, of this network's ad on screen, if one is up.
    void PayNow();

    AdNetworkSimulation& settings() { return settings_; }

private:
    friend class SimulatedDirectAd;
    void After(double seconds, std::weak_ptr<const void> owner, std::function<void()> work);
    double Draw(const SimRange& range);
    bool Chance(double rate) { return random_.value() < rate; }

    AdNetworkSimulation settings_;
    engine::RandomSource random_;
    SimulatedAdControls& controls_;
    const AppPreferenceAccess& appPreferences_;
    ServiceTimers& timers_;
    AdStage& stage_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::weak_ptr<SimulatedDirectAd> showing_;
};

}  // namespace services
