#include <algorithm>

#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/chain/PlayerMovement.h"
#include "game/chain/SnakeController.h"
#include "game/core/Analytics.h"
#include "game/core/GameConstants.h"
#include "game/core/PrefKeys.h"
#include "game/flow/GameManager.h"

namespace Game {

namespace {
// From this price on a boost is offered only for a rewarded ad; a cash purchase doubles the
// starting price past it, so each boost sells for coins once.
constexpr int kAdOnlyPrice = 60;
// Speed boosts stop adding once the steering is faster than this.
constexpr float kSpeedBoostCap = 25;
constexpr float kSpeedBoostStep = 0.5f;
constexpr float kShieldBoostSeconds = 3;

void Play(const engine::Ref<engine::ParticleSystem>& particle) {
    if (particle) particle->Play();
}

// A reward action that reaches the controller alive when the reward is paid, not the one that
// asked: the scene may have been reloaded while the ad played.
std::function<void()> OnCurrentController(void (GameManager::*apply)()) {
    return [apply] {
        if (GameManager::inst) (GameManager::inst.get()->*apply)();
    };
}
}  // namespace

void GameManager::UpdateBoostButtonUI() {
    // A price below 0 would pay the buyer. Only prices below the ad-only price are doubled, so
    // no upper bound is needed.
    scorePrice = std::max(prefs::ScorePrice.Get(), 0);
    speedPrice = std::max(prefs::SpeedPrice.Get(), 0);
    shieldPrice = std::max(prefs::ShieldPrice.Get(), 0);
    UpdateScoreWithCash = RefreshBoostButton(scorePrice, PriceScore, priceScoreText, scoreAdButton);
    UpdateSpeedWithCash = RefreshBoostButton(speedPrice, PriceSpeed, priceSpeedText, speedAdButton);
    UpdateShieldWithCash = RefreshBoostButton(shieldPrice, PriceShield, priceShieldText, shieldAdButton);
}

bool GameManager::RefreshBoostButton(int price, const engine::Ref<engine::GameObject>& priceGroup,
                                     const engine::Ref<engine::Text>& priceText,
                                     const engine::Ref<engine::GameObject>& adIcon) {
    const bool withCash = prefs::Coins.Get() >= price && price < kAdOnlyPrice;
    if (withCash && priceText) priceText->text = ScoreShow(price);
    SetShown(priceGroup, withCash);
    SetShown(adIcon, !withCash);
    return withCash;
}

void GameManager::BuyBoost(bool withCash, int price, const prefs::Pref<int>& priceKey,
                           void (GameManager::*apply)()) {
    if (!withCash) {
        ShowRewardedAds(OnCurrentController(apply));
        return;
    }
    UpdateCoins(-price, CoinReason::Boost);
    priceKey.Set(price * 2);
    (this->*apply)();
}

void GameManager::UpdateSpeed() {
    BuyBoost(UpdateSpeedWithCash, speedPrice, prefs::SpeedPrice, &GameManager::IncreaseSpeed);
}

void GameManager::UpdateScore() {
    BuyBoost(UpdateScoreWithCash, scorePrice, prefs::ScorePrice, &GameManager::IncreaseScore);
}

void GameManager::UpdateShield() {
    BuyBoost(UpdateShieldWithCash, shieldPrice, prefs::ShieldPrice, &GameManager::IncreaseShield);
}

void GameManager::IncreaseSpeed() {
    Analytics::ReportChoice("Unlock_Speed", "Speed", "Unlocked");
    Play(speedParticle);
    if (PlayerMovement && PlayerMovement->playerSpeed <= kSpeedBoostCap) {
        PlayerMovement->playerSpeed += kSpeedBoostStep;
        PlayerMovement->bodySpeed = PlayerMovement->playerSpeed;
    }
    UpdateBoostButtonUI();
}

void GameManager::IncreaseScore() {
    Analytics::ReportChoice("Unlock_Score", "Score", "Unlocked");
    Play(scoreParticle);
    GameConstants::scoreToAdd += 1;
    UpdateBoostButtonUI();
}

void GameManager::IncreaseShield() {
    Play(shieldParticle);
    GameConstants::shieldTime += kShieldBoostSeconds;
    GetShield();
    UpdateBoostButtonUI();
}

void GameManager::GetShield() {
    Analytics::ReportChoice("Unlock_Shield", "Shield", "Unlocked");
    GameConstants::shieldRecieved = true;
    if (PlayerController) PlayerController->ShowShieldImage();
}

void GameManager::GetMagnetReward() {
    if (prefs::FirstMagnet.Get() == 1) {
        GetMagnet();
        prefs::FirstMagnet.Set(0);
        return;
    }
    GameConstants::revive = false;
    ShowRewardedAds(OnCurrentController(&GameManager::GetMagnet));
}

void GameManager::GetMagnet() {
    Analytics::ReportChoice("Unlock_Magnet", "Magnet", "Unlocked");
    GameConstants::magnetRecieved = true;
    SetShown(ui_magnetButton, false);
    if (PlayerController) PlayerController->ShowMagnetImage();
}

}  // namespace Game
