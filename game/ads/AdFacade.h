#pragma once
// The one door through which game code asks for ads of every format: the world's MaxAdsManager,
// with both ad networks behind it, unless another facade is installed (a test's recorder).

#include <functional>

#include "services/Signal.h"

namespace Game {

class AdFacade {
public:
    virtual ~AdFacade() = default;

    // An interstitial, unless ads were removed.
    virtual void ShowInterstitialAd() = 0;
    // A rewarded ad; `action` runs only when the player has earned the reward.
    virtual void ShowRewardedAds(std::function<void()> action) = 0;
    // Shows the banner (or hides it once ads were removed).
    virtual void ShowBannerAd() = 0;
    virtual void ShowMrec() = 0;
    virtual void HideMrec() = 0;
    // Allows app-open ads again a little after a level has loaded.
    virtual void StartShowingAppOpen() = 0;

    // Raised each time a rewarded ad has loaded, or failed to load.
    static inline services::Signal<> OnAdsLoaded;
    static inline services::Signal<> OnAdsLoadedFailed;

    // The current world's installed facade, or its MaxAdsManager (made if there is none).
    static AdFacade& Current();
    // Makes `facade` the one the current world asks (nullptr: back to the MaxAdsManager). Not owned.
    static void Install(AdFacade* facade);
    // The two actions back to null, as at the program's start.
    static void ResetStatics();
};

}  // namespace Game
