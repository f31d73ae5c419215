/*
 * Records the player's choice in GameConstants::bonusLevel and then reloads through GameManager;
 * the flag is written first so that the load sees it.
 */
#include "game/flow/BonusLevel.h"

#include "game/core/GameConstants.h"
#include "game/flow/GameManager.h"

namespace Game {

void BonusLevel::WatchAd() {
    if (!GameManager::inst) return;
    // The reward arrives later, so the component is held by a Ref and tested again.
    GameManager::inst->ShowRewardedAds([self = engine::Ref<BonusLevel>(this)] {
        if (self) self->StartBonusLevel();
    });
}

void BonusLevel::StartBonusLevel() {
    GameConstants::bonusLevel = true;
    if (GameManager::inst) GameManager::inst->LoadScene();
}

void BonusLevel::SkipBonusLevel() {
    GameConstants::bonusLevel = false;
    if (GameManager::inst) GameManager::inst->LoadScene();
}

}  // namespace Game
