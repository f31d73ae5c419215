#pragma once
// An ad facade for tests of the flows that ask for ads: no ad is shown, every request is
// counted and rewarded requests are kept, so the test plays the part of the network and pays a
// reward (or closes an ad unrewarded) the way a shown ad of the mediation network does. A test
// installs it in its world (AdFacade::Install).

#include <deque>
#include <functional>

#include "game/ads/AdFacade.h"
#include "game/core/GameConstants.h"
#include "game/flow/GameManager.h"

namespace testing_support {

class RecordingAdFacade : public Game::AdFacade {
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
    void ShowRewardedAds(std::function<void()> action) override {
        ++requests_.rewarded;
        pending_.push_back(std::move(action));
    }
    void ShowBannerAd() override { ++requests_.banners; }
    void ShowMrec() override { ++requests_.mrecShows; }
    void HideMrec() override { ++requests_.mrecHides; }
    void StartShowingAppOpen() override { ++requests_.appOpenStarts; }

    const Requests& requests() const { return requests_; }
    // Rewarded requests not yet paid or closed.
    std::size_t pendingRewards() const { return pending_.size(); }

    // Pays the oldest waiting rewarded request as a watched ad does: the revive and magnet-ad
    // flags are cleared first, then the reward runs. False when nothing waits.
    bool PayReward() {
        if (pending_.empty()) return false;
        const std::function<void()> reward = TakeOldest();
        Game::GameConstants::revive = false;
        Game::GameConstants::magnetAd = false;
        if (reward) reward();
        return true;
    }
    // Closes the oldest waiting rewarded request unrewarded as the mediation network does: a
    // pending revive fails the level again, a pending magnet ad lets the run go on. False when
    // nothing waits.
    bool CloseWithoutReward() {
        if (pending_.empty()) return false;
        TakeOldest();
        if (Game::GameConstants::revive) {
            Game::GameConstants::revive = false;
            if (Game::GameManager::inst) Game::GameManager::inst->LevelFail();
        } else if (Game::GameConstants::magnetAd) {
            Game::GameConstants::IsPlayerMoving = true;
        }
        return true;
    }
    // Forgets every request.
    void Clear() {
        requests_ = {};
        pending_.clear();
    }

private:
    std::function<void()> TakeOldest() {
        std::function<void()> oldest = std::move(pending_.front());
        pending_.pop_front();
        return oldest;
    }

    Requests requests_;
    std::deque<std::function<void()>> pending_;
};

}  // namespace testing_support
