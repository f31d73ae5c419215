/*
 * Rewarded actions queue in arrival order, and PayReward or CloseWithoutReward settles one per
 * call from the front; other formats are only counted.
 */
#include "game/ads/NoAdNetwork.h"

#include "game/core/GameConstants.h"
#include "game/flow/GameManager.h"

namespace Game {

void NoAdNetwork::ShowRewardedAds(std::function<void()> action) {
    ++requests_.rewarded;
    pending_.push_back(std::move(action));
}

// Both callers test for an empty queue first, since front() on an empty deque is undefined.
std::function<void()> NoAdNetwork::TakeOldest() {
    std::function<void()> oldest = std::move(pending_.front());
    pending_.pop_front();
    return oldest;
}

bool NoAdNetwork::PayReward() {
    if (pending_.empty()) return false;
    // Removed before it runs, so a reward that requests another ad simply joins the queue.
    const std::function<void()> reward = TakeOldest();
    GameConstants::revive = false;
    GameConstants::magnetAd = false;
    if (reward) reward();
    return true;
}

bool NoAdNetwork::CloseWithoutReward() {
    if (pending_.empty()) return false;
    TakeOldest();
    if (GameConstants::revive) {
        GameConstants::revive = false;
        if (GameManager::inst) GameManager::inst->LevelFail();
    } else if (GameConstants::magnetAd) {
        GameConstants::IsPlayerMoving = true;
    }
    return true;
}

void NoAdNetwork::Clear() {
    requests_ = {};
    pending_.clear();
}

}  // namespace Game
