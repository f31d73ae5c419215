#include "game/core/GameConstants.h"

#include "game/core/PrefKeys.h"

namespace Game {

GameConstants& GameConstants::Instance() {
    if (!instance) instance = std::make_unique<GameConstants>();
    return *instance;
}

void GameConstants::SetInstance(GameConstants value) {
    instance = std::make_unique<GameConstants>(std::move(value));
}

void GameConstants::InitializeConstants() {
    LevelPerAd = prefs::LevelPerAd.Get();
    midLevelAd = prefs::MidLevelAd.Get();
    shieldTime = 10;
    scoreToAdd = 0;
    bonusLevel = false;
    revive = false;
    magnetAd = false;
    magnetRecieved = false;
    shieldRecieved = false;
    isMaxInitialized = false;
    isAdmobInitialized = false;
    isRewardedAdReady = false;
    isInterstitialAdReady = false;
    memorySize = prefs::AdmobMemoryLimit.Get();
}

void GameConstants::ResetStatics() {
    IsPlayerMoving = false;
    LevelPerAd = 1;
    midLevelAd = 1;
    magnetAd = false;
    bonusLevel = false;
    revive = false;
    canShowAppOpen = true;
    isMaxInitialized = false;
    isAdmobInitialized = false;
    isRewardedAdReady = false;
    isInterstitialAdReady = false;
    memorySize = 1024;
    magnetRecieved = false;
    shieldRecieved = false;
    shieldTime = 10;
    scoreToAdd = 0;
    Haptic = false;
    Sound = false;
    Music = false;
    instance.reset();
}

}  // namespace Game
