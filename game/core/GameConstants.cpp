/*
 * Keeps the shared instance behind one owning pointer, made on demand and swapped whole, and
 * refreshes the per-process fields at the start of a run.
 */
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

// Leaves the shared instance, the settings flags, IsPlayerMoving, LevelStarted and canShowAppOpen
// as they are; ResetStatics covers those.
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
    statics = GameConstantsStatics{};
    instance.reset();
}

}  // namespace Game
