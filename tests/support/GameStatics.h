#pragma once
// Puts every static of the game back to its start value, so no state leaks from one test to the next.

#include "game/ads/AdFacade.h"
#include "game/chain/ObjectPool.h"
#include "game/chain/SnakeController.h"
#include "game/core/Analytics.h"
#include "game/core/DeviceClock.h"
#include "game/core/GameConstants.h"
#include "game/core/SaveDataProgress.h"
#include "game/flow/DailyRewardsInterface.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelReport.h"
#include "game/flow/SoundManager.h"
#include "game/startup/Data.h"

namespace testing_support {

inline void ResetGameStatics() {
    Game::GameConstants::ResetStatics();
    Game::SnakeController::ResetStatics();
    Game::GameManager::ResetStatics();
    Game::ObjectPool::ResetStatics();
    Game::SoundManager::ResetStatics();
    Game::LevelReport::ResetStatics();
    Game::Data::ResetStatics();
    Game::SaveDataProgress::ResetStatics();
    Game::Analytics::SetSink(nullptr);
    Game::AdFacade::ResetStatics();
    Game::DailyRewardsInterface::ResetStatics();
    Game::DeviceClock::ResetStatics();
}

}  // namespace testing_support
