#pragma once
// The direct ad network: interstitial and rewarded ads over three unit tiers each (High, Med,
// Low). A failed load moves to the next tier and retries after a growing delay. It stands in when
// the mediation network has nothing ready, pauses the music while its ads are open, and reports
// its revenue. Lives for the whole run.
//
// Its banner is left out: nothing in the game shows it (the banner comes from the mediation SDK).

#include <functional>
#include <memory>
#include <string>

#include "game/core/GenericSingletonClass.h"
#include "services/DirectAd.h"

namespace services {
class DirectAdSdk;
}

namespace Game {

class AdmobAdsManager : public GenericSingletonClass<AdmobAdsManager> {
public:
    AdmobAdsManager();

    // Starts loading the rewarded ad, and the interstitial unless ads were removed.
    void InitializeAdmobAds();
    // Shows the loaded interstitial if the SDK allows it; otherwise nothing.
    void ShowInterstitialAd();
    // Shows the loaded rewarded ad (its reward runs `action`); with none, only clears `revive`.
    void ShowRewardedAd(std::function<void()> action);
    void LoadRewardedAd();
    void LoadLoadInterstitialAd();
    // Releases the held rewarded ad, if any.
    void DestroyAd();
    void CanShowAppOpenAd();
    // Allows app-open ads again 15 s from now.
    void StartShowingAppOpen();

private:
    // The world's direct SDK; nullptr when the world has none.
    services::DirectAdSdk* sdk() const;
    void OnRewardedLoaded(std::shared_ptr<services::DirectAd> ad);
    void OnInterstitialLoaded(std::shared_ptr<services::DirectAd> ad);
    void OnInterstitialLoadFailed();
    void SubscribeRewarded(services::DirectAd& ad);
    void SubscribeInterstitial(services::DirectAd& ad);
    void RewardStep(std::function<void()> action, const services::DirectReward& reward);
    // One paid impression of the held ad of this format, to analytics and attribution.
    void RevenueReport(services::AdFormat format, const services::DirectAdValue& value);

    // A callback that runs `f(manager, arguments...)` while this manager lives.
    template <class F>
    auto Guard(F f) {
        return [self = engine::Ref<AdmobAdsManager>(this), f](const auto&... args) {
            if (AdmobAdsManager* m = self.get()) f(*m, args...);
        };
    }

    std::function<void()> OnRewardRecieved;
    std::shared_ptr<services::DirectAd> interstitial;
    std::shared_ptr<services::DirectAd> rewardedAd;
    int RewardedAdIndex = 0;
    int InterstitialAdIndex = 0;
    int retryInterstitialAttempt = 0;
    int retryRewardedAttempt = 0;
    std::string loadedRewardedId;
    std::string loadedInterstitialId;
};

}  // namespace Game
