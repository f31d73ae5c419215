/*
 * Keeps the game's initialisation and load callbacks until the test answers them. Loads wait in
 * one queue per format; TakeOldest removes the front one and Answer posts its callback with an ad,
 * an error or neither. Ads handed out are also kept in a list, which holds them alive for events
 * still waiting in the queue.
 */
#include "services/FakeDirectAdSdk.h"

#include <stdexcept>

namespace services {

void FakeDirectAdSdk::Initialize(std::function<void()> onComplete) {
    log_.Record("Initialize");
    pendingInitializations_.push_back(std::move(onComplete));
}

void FakeDirectAdSdk::Load(AdFormat f, const std::string& unitId, DirectLoadCallback onResult) {
    log_.Record("Load", {FormatLabel(f), unitId});
    // The call is recorded first, so a load of a format other than interstitial or rewarded is in
    // the log even though pending() then throws.
    pending(f).push_back({unitId, std::move(onResult)});
}

std::deque<FakeDirectAdSdk::PendingLoad>& FakeDirectAdSdk::pending(AdFormat f) {
    // Reuses the const overload's choice of queue; casting const away is valid because this object
    // is not const here.
    return const_cast<std::deque<PendingLoad>&>(std::as_const(*this).pending(f));
}

const std::deque<FakeDirectAdSdk::PendingLoad>& FakeDirectAdSdk::pending(AdFormat f) const {
    switch (f) {
        case AdFormat::Interstitial: return interstitialLoads_;
        case AdFormat::Rewarded: return rewardedLoads_;
        default: throw std::logic_error("the direct ad SDK has no " + FormatLabel(f) + " ads");
    }
}

FakeDirectAdSdk::PendingLoad FakeDirectAdSdk::TakeOldest(AdFormat f) {
    auto& queue = pending(f);
    if (queue.empty()) throw std::logic_error("no " + FormatLabel(f) + " load is pending");
    PendingLoad load = std::move(queue.front());
    queue.pop_front();
    return load;
}

void FakeDirectAdSdk::Answer(PendingLoad load, std::shared_ptr<DirectAd> ad,
                             std::optional<DirectAdError> error) {
    poster_.Post([onResult = std::move(load.onResult), ad = std::move(ad), error = std::move(error)] {
        // A load made without a callback is still taken from its queue; its answer just runs
        // nothing.
        if (onResult) onResult(ad, error);
    });
}

void FakeDirectAdSdk::CompleteInitialization() {
    for (auto& done : pendingInitializations_)
        if (done) poster_.Post(std::move(done));
    // Emptied so that a second completion runs only the callbacks of later Initialize calls.
    pendingInitializations_.clear();
}

std::shared_ptr<FakeDirectAd> FakeDirectAdSdk::SucceedLoad(AdFormat f,
                                                           std::optional<DirectResponseInfo> response) {
    // Taken before the ad is made, so a throw for want of a pending load adds nothing to the list
    // of ads.
    PendingLoad load = TakeOldest(f);
    auto ad = std::make_shared<FakeDirectAd>(queue_, f, load.unitId, std::move(response));
    ads_.push_back(ad);
    Answer(std::move(load), ad, std::nullopt);
    return ad;
}

void FakeDirectAdSdk::FailLoad(AdFormat f, DirectAdError error) {
    Answer(TakeOldest(f), nullptr, std::move(error));
}

void FakeDirectAdSdk::SucceedLoadWithoutAd(AdFormat f) { Answer(TakeOldest(f), nullptr, std::nullopt); }

}  // namespace services
