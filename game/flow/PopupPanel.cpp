/*
 * Picks one donut at random when shown and, once a rewarded ad grants its reward, passes that pick
 * to the player's chain. The index set in OnEnable links the two steps.
 */
#include "game/flow/PopupPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/chain/SnakeController.h"
#include "game/core/GameConstants.h"
#include "game/flow/GameManager.h"

namespace Game {

void PopupPanel::OnEnable() {
    GameConstants::IsPlayerMoving = false;
    if (donuts.empty()) return;
    index = engine::Random::Range(0, int(donuts.size()));
    for (auto& donut : donuts)
        if (donut) donut->SetActive(false);
    if (donuts[index]) donuts[index]->SetActive(true);
}

void PopupPanel::Claim() {
    if (!GameManager::inst) return;
    // The reward may arrive after the panel or the manager is gone, so both are checked again
    // inside the callback.
    GameManager::inst->ShowRewardedAds([self = engine::Ref<PopupPanel>(this)] {
        GameManager* manager = GameManager::inst.get();
        if (!self || !manager) return;
        // The shape number is one above the list index: the first donut asks for 1.
        if (manager->PlayerController) manager->PlayerController->GetBetterShape(self->index + 1);
        manager->HidePopupPanel();
    });
}

void PopupPanel::ShowSkipBtn() {
    if (skipBtn) skipBtn->SetActive(true);
}

void PopupPanel::ShowAd() {
    if (GameManager::inst) GameManager::inst->ShowInterstitialAd();
}

}  // namespace Game
