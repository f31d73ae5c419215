#pragma once
// The ad facade while no ad network is part of the game: no ad of any format is ever shown, so
// every ad-gated path takes its no-ad branch. Requests are kept, so a test can play the part of
// the network and pay a reward (or close an ad unrewarded) the way a shown ad would.

#include <deque>
#include <functional>

#include "game/ads/AdFacade.h"

namespace Game {

class NoAdNetwork : public AdFacade {
public:
    struct Requests {
        int interstitials = 0;
        int rewarded = 0;
        int banners = 0;
        int mrecShows = 0;
        int mrecHides = 0;
        int appOpenStarts = 0;
    };

    void ShowInterstitialAd() override { ++requests_.interstitials; }
    void ShowRewardedAds(std::function<void()> action) override;
    void ShowBannerAd() override { ++requests_.banners; }
    void ShowMrec() override { ++requests_.mrecShows; }
    void HideMrec() override { ++requests_.mrecHides; }
    void StartShowingAppOpen() override { ++requests_.appOpenStarts; }

    const Requests& requests() const { return requests_; }
    // Rewarded requests not yet paid or closed.
    std::size_t pendingRewards() const { return pending_.size(); }

    // Pays the oldest waiting rewarded request as a watched ad does: the revive and magnet-ad
    // flags are cleared first, then the reward runs. False when nothing waits.
    bool PayReward();
    // Closes the oldest waiting rewarded request unrewarded as the mediation network does: a
    // pending revive fails the level again, a pending magnet ad lets the run go on. False when
    // nothing waits.
    bool CloseWithoutReward();
    // Forgets every request.
    void Clear();

private:
    std::function<void()> TakeOldest();

    Requests requests_;
    std::deque<std::function<void()>> pending_;
};

}  // namespace Game
