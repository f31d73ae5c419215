#include "game/flow/PlainPayout.h"

#include <algorithm>

#include "game/chain/SnakeController.h"
#include "game/core/GameConstants.h"
#include "game/flow/GameManager.h"

namespace Game {

void PlainPayout::OnEnable() {
    // The cash is taken as the screen opens, as the win screen does; the routine ends with the
    // screen if it is closed before paying.
    StartCoroutine(PayThenLeave(std::max(SnakeController::m_cash, 0)));
}

engine::Routine PlainPayout::PayThenLeave(int coins) {
    co_await engine::WaitForSeconds(kPayDelay);
    if (GameManager::inst) GameManager::inst->PayOwed(coins, CoinReason::Win);
    co_await engine::WaitForSeconds(kLeaveDelay - kPayDelay);
    if (!GameManager::inst) co_return;
    ShowInterAd();
    GameManager::inst->LevelComplete();
}

void PlainPayout::ShowInterAd() {
    const int level = GameManager::inst->m_currentLevel;
    // A cadence of 0 leaves the level itself as the remainder: no interstitial, and no division.
    const int remainder = GameConstants::LevelPerAd == 0 ? level : level % GameConstants::LevelPerAd;
    if (remainder == 0) GameManager::inst->ShowInterstitialAd();
}

}  // namespace Game
