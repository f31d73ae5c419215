/*
 * Connects two simulated ad SDKs to the world's ad services for as long as this object lives. The
 * constructor builds both SDKs from the settings and then publishes their addresses; the
 * destructor withdraws them.
 */
#include "app/SimulatedAdNetworks.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/ads/AdServices.h"
#include "services/AdStage.h"

namespace app {

namespace {

// Streams of the run's seed apart from the game's own draws, so ads never shift the gameplay.
constexpr std::uint64_t kMediationStream = 0x6d656469617469ull;
constexpr std::uint64_t kDirectStream = 0x6469726563746eull;

// Mixes the stream constant into the run's seed and takes one draw, so a given run seed always
// yields the same SDK seed.
std::uint64_t StreamSeed(std::uint64_t seed, std::uint64_t stream) {
    return engine::RandomSource(seed ^ stream).NextBits();
}

}  // namespace

SimulatedAdNetworks::SimulatedAdNetworks(engine::World& world, const services::AdSimulationSettings& settings,
                                         std::uint64_t seed, services::AttributionService& attribution,
                                         bool closeWhenWatched)
    : world_(world),
      mediation_(world, settings.mediation, StreamSeed(seed, kMediationStream)),
      direct_(world, settings.direct, StreamSeed(seed, kDirectStream), appPreferences_) {
    Game::AdServices& ads = world.GetSystem<Game::AdServices>();
    ads.mediation = &mediation_;
    ads.direct = &direct_;
    ads.attribution = &attribution;
    ads.units = settings.units;
    world.GetSystem<services::AdStage>().closeWhenWatched = closeWhenWatched;
    // The callback captures this, so it must not outlive the object; the destructor clears it.
    world.GetSystem<services::SimulatedAdControls>().payNow = [this] {
        mediation_.PayNow();
        direct_.PayNow();
    };
}

// The body runs before the members are destroyed, so both SDKs still exist while their pointers
// are cleared.
SimulatedAdNetworks::~SimulatedAdNetworks() {
    Game::AdServices& ads = world_.GetSystem<Game::AdServices>();
    ads.mediation = nullptr;
    ads.direct = nullptr;
    ads.attribution = nullptr;
    world_.GetSystem<services::SimulatedAdControls>().payNow = nullptr;
}

}  // namespace app
