/*
 * Resets each class that keeps static state, one call per class. A class that gains such state
 * needs its own call here, or its values carry over into the next game. The save data and its
 * loaded flag go back together; with the flag left set, LoadData would skip the store and keep
 * defaults.
 */
#include "game/core/GameStatics.h"

#include "game/ads/AdFacade.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/MaxAdsManager.h"
#include "game/chain/ObjectPool.h"
#include "game/chain/SnakeController.h"
#include "game/core/GameConstants.h"
#include "game/core/SaveDataProgress.h"
#include "game/flow/DailyRewardsInterface.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/startup/Data.h"

namespace Game {

void ResetGameStatics() {
    GameConstants::ResetStatics();
    SnakeController::ResetStatics();
    GameManager::ResetStatics();
    ObjectPool::ResetStatics();
    SoundManager::ResetStatics();
    Data::ResetStatics();
    SaveDataProgress::ResetStatics();
    AdFacade::ResetStatics();
    MaxAdsManager::ResetStatics();
    AdmobAdsManager::ResetStatics();
    DailyRewardsInterface::ResetStatics();
}

}  // namespace Game
