#pragma once
// The ad facade: drives the mediation SDK's five formats, retries failed loads with a growing
// delay, keeps the ad flags of GameConstants current, runs the caller's reward when a rewarded ad
// pays, and reports every paid impression. Interstitial and rewarded requests the mediation SDK
// cannot serve go to the direct network (AdmobAdsManager). Lives for the whole run.

#include <functional>
#include <string>

#include "game/ads/AdFacade.h"
#include "game/core/GenericSingletonClass.h"
#include "services/MediationAdSdk.h"

namespace Game {

class MaxAdsManager : public GenericSingletonClass<MaxAdsManager>, public AdFacade {
public:
    MaxAdsManager();

    // Forgets the shared manager (the facade's actions have their own reset).
    static void ResetStatics() { GenericSingletonClass::ResetStatics(); }

    // An interstitial unless ads were removed.
    void ShowInterstitialAd() override;
    // The mediation interstitial if ready, else the direct network's.
    void ShowInterstitial();
    // Same as ShowRewardedAd; removed ads do not remove rewarded ones.
    void ShowRewardedAds(std::function<void()> action) override;
    // The mediation rewarded ad if ready (its reward runs `action`), else the direct network's.
    void ShowRewardedAd(std::function<void()> action);
    bool Is_InterstitialReady() const;
    bool Is_RewardedReady() const;
    // Shows the banner, or hides it once ads were removed; nothing before initialisation.
    void ShowBannerAd() override;
    void ShowBanner();
    void HideBanner();
    // Shows the MREC once; a second call while it shows does nothing.
    void ShowMrec() override;
    void HideMrec() override;
    void ShowMrecAd() {}
    bool Is_MRecReady() const { return isMRecReady; }
    // Allows app-open ads again 5 s from now.
    void StartShowingAppOpen() override;
    void CanShowAppOpenAd();
    // Shows the app-open ad if one is ready, else starts loading one.
    static void ShowAdIfReady();
    // Starts the mediation SDK, unless the device has too little memory or it has started.
    void InitializeMaxAds();

    // 1: impressions served by an "AdMob" network reach analytics too.
    int maxAdmobImpression = 1;

private:
    using Info = services::MediationAdInfo;

    // The world's mediation SDK; nullptr when the world has none.
    services::MediationAdSdk* sdk() const;
    void InitAction();
    void OnSdkInitialized();
    void SetUpInterstitial();
    void SetUpBanner();
    void SetUpRewarded();
    void SetUpMrec();
    void SetUpAppOpen();
    void LoadInterstitial();
    void LoadRewardedAd();

    void OnRewardedHidden();
    void OnRewardReceived(const services::MediationReward& reward);
    // The paid impression to analytics (views only while the platform is usable) and attribution.
    void RevenueReport(const Info& info, bool isView);

    // An SDK handler that runs `f(manager, event arguments...)` while this manager lives.
    template <class F>
    auto Guard(F f) {
        return [self = engine::Ref<MaxAdsManager>(this), f](const auto&... args) {
            if (MaxAdsManager* m = self.get()) f(*m, args...);
        };
    }

    std::function<void()> OnRewardRecieved;
    std::string InterstitialadUnitId;
    int retryAttemptInterstitial = 0;
    std::string bannerAdUnitId;
    std::string adUnitId;
    int retryAttempt = 0;
    std::string MRecAdUnitId;
    bool isMRecShowing = false;
    bool isMRecReady = false;
    std::string AppOpenAdUnitId;
};

}  // namespace Game
