#include "game/chain/SnakeController.h"
#include "game/core/Analytics.h"
#include "game/core/GameConstants.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"

namespace Game {

// --- settings

// The settings panel with its toggles and icons is not part of the game yet; until it is, the
// haptics, sound and music flags keep the values the run already has.
void GameManager::RestoreSettings() {}

// --- ad wrappers
// There is no ad facade yet, so no ad of any format is ever ready: nothing is shown and a
// rewarded request never grants its reward.

void GameManager::ShowInterstitialAd() {}

void GameManager::ShowRewardedAds(std::function<void()>) {}

void GameManager::ShowBannerAd() {}

void GameManager::ShowMRECAd() {}

void GameManager::HideMRECAd() { SetShown(button_CloseMrec, false); }

// --- panels

void GameManager::HideDailyRewardpanel() {
    SetShown(button_dailyReward, true);
    ShowMRECAd();
    SetShown(ui_dailyRewardPanel, false);
}

void GameManager::ShowExitPanel() {
    SetShown(button_dailyReward, false);
    SetShown(ui_exitPanel, true);
}

void GameManager::HideExitPanel() {
    HideMRECAd();
    Analytics::ReportChoice("Game_Exit", "Exit", "Not Exited");
    SetShown(ui_exitPanel, false);
    GameConstants::IsPlayerMoving = true;
}

void GameManager::ShowNoInternetPanel() {
    SetShown(ui_NoInternetPanel, true);
    HideMRECAd();
}

void GameManager::HideNoInternetPanel() {
    SetShown(ui_NoInternetPanel, false);
    if (!showTutorial && !bonusOnce) ShowMRECAd();
}

void GameManager::ShowPopupPanel() { SetShown(ui_popupPanel, true); }

// --- forwarders to the chain

void GameManager::ChangeDonutShape() { PlayerController->ChangeShape(); }

void GameManager::ChangeHand() { PlayerController->ChangePlayerHand(); }

void GameManager::UnicornHit(engine::vec3 position) { PlayerController->UnicornHitted(position); }

void GameManager::PlayClip(engine::AudioClipPtr GameManager::*clip) {
    if (inst) SoundManager::PlayEffect((*inst).*clip);
}

}  // namespace Game
