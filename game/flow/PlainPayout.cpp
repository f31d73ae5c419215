#include "game/flow/PlainPayout.h"

#include <algorithm>

#include "game/chain/SnakeController.h"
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
    if (GameManager::inst) GameManager::inst->LevelComplete();
}

}  // namespace Game
