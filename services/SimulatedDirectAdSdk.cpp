/*
 * Answers initialisation and loads after simulated delays, with latency, fill and revenue drawn
 * from one seeded random source. Load hands out a SimulatedDirectAd, which uses this object's
 * private timers, settings and stage to play itself. An opened ad enters itself in showing_, where
 * PayNow finds it.
 */
#include "services/SimulatedDirectAdSdk.h"

#include <cmath>

#include "engine/core/World.h"
#include "services/AdStage.h"
#include "services/ServiceTimers.h"
#include "services/SimulatedAdControls.h"
#include "services/SimulatedDirectAd.h"

namespace services {

SimulatedDirectAdSdk::SimulatedDirectAdSdk(engine::World& world, AdNetworkSimulation settings, std::uint64_t seed,
                                           const AppPreferenceAccess& appPreferences)
    : settings_(std::move(settings)),
      random_(seed),
      controls_(world.GetSystem<SimulatedAdControls>()),
      appPreferences_(appPreferences),
      timers_(world.GetSystem<ServiceTimers>()),
      stage_(world.GetSystem<AdStage>()) {
    // Load takes the first network, so an empty list gets one name here.
    if (settings_.networks.empty()) settings_.networks = {"AdMob Network"};
}

void SimulatedDirectAdSdk::After(double seconds, std::weak_ptr<const void> owner, std::function<void()> work) {
    // Work of a gone SDK is dropped too: its ads must not reach into it.
    timers_.After(seconds, alive_, [owner = std::move(owner), work = std::move(work)] {
        // The timers have already tested alive_ for the SDK; this tests the owner the caller gave,
        // such as the ad.
        if (!owner.expired()) work();
    });
}

double SimulatedDirectAdSdk::Draw(const SimRange& range) {
    // Maps a random value linearly onto the range: min 1, max 3 and a value of 0.25 give 1.5.
    return range.min + (range.max - range.min) * double(random_.value());
}

void SimulatedDirectAdSdk::Initialize(std::function<void()> onComplete) {
    After(settings_.initLatency, alive_, std::move(onComplete));
}

void SimulatedDirectAdSdk::Load(AdFormat f, const std::string& unitId, DirectLoadCallback onResult) {
    After(Draw(settings_.format(f).loadLatency), alive_, [this, f, unitId, onResult = std::move(onResult)] {
        // Settings and switches are read when the answer falls due, so a change made during the
        // latency still counts.
        const AdFormatSimulation& s = settings_.format(f);
        if (controls_.forceNoFill || !Chance(s.fillRate)) {
            onResult(nullptr, DirectAdError{3, "No fill."});
            return;
        }
        const std::string& source = settings_.networks.front();
        // Dollars become millionths, rounded to the nearest: 0.0125 is 12500.
        const auto micros = std::int64_t(std::llround(Draw(s.revenue) * 1e6));
        onResult(
            std::make_shared<SimulatedDirectAd>(
                *this, f, unitId, DirectResponseInfo{"Response from " + source + " for " + unitId, source}, micros),
            std::nullopt);
    });
}

void SimulatedDirectAdSdk::PayNow() {
    // showing_ is weak, so it gives nothing once the ad has closed or is gone.
    if (auto ad = showing_.lock()) ad->Pay();
}

}  // namespace services
