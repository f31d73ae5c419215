#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/ui/Text.h"
#include "game/chain/PlayerMovement.h"
#include "game/chain/SnakeController.h"
#include "game/core/Analytics.h"
#include "game/core/NumberText.h"
#include "game/core/PrefKeys.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelReport.h"
#include "game/flow/OwedPayout.h"
#include "game/flow/SoundManager.h"

namespace Game {

namespace {
// A balance past the range of the stored integer stays at its limit instead of wrapping round.
int AddSaturated(int balance, int x) {
    const std::int64_t sum = std::int64_t(balance) + x;
    return int(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void GameManager::UpdateCoins(int x, CoinReason reason) {
    const int before = prefs::Coins.Get();
    const int balance = AddSaturated(before, x);
    if (ui_coin && ui_coin->transform().childCount() > 1)
        if (auto* text = ui_coin->transform().GetChild(1).GetComponent<engine::Text>()) text->text = ScoreShow(balance);
    prefs::Coins.Set(balance);
    // The ledger is the game's own record, not a reported event, so it is written whether or not
    // the analytics platform is ready. A saturated balance records what was really added.
    const std::int64_t change = std::int64_t(balance) - before;
    if (change == 0) return;
    if (services::AnalyticsSink* sink = Analytics::Sink()) sink->CoinChange(change, CoinReasonText(reason), balance);
}

void GameManager::AnimateCash(int x, CoinReason reason) { UpdateCoins(x, reason); }

void GameManager::PayOwed(int coins, CoinReason reason) {
    engine::PreferenceBatch batch;
    UpdateCoins(OwedPayout::Take(coins), reason);
    batch.Commit();
}

std::string GameManager::ScoreShow(int p_coins) { return NumberText::ShortCoins(p_coins); }

void GameManager::ScoreMultiplier() {
    SoundManager::PlayEffect(s_levelComplete);
    SetShown(button_dailyReward, false);
    LevelReport::WinOpened(SnakeController::m_cash, ChainCount());
    // The win multiplier takes the level's cash itself once it is part of the game; until then
    // the screen carries a plain payout that does what a player taking the plain coins would.
    SetShown(ui_winMultiplier, true);
    Analytics::LogEvent("Level_End", {{"Level", m_currentLevel}});
    // The next level and the coins the win screen pays later are stored as one: a run ended on
    // the win screen is paid at the next start instead of losing them.
    engine::PreferenceBatch batch;
    prefs::Level.Set(m_currentLevel + 1);
    OwedPayout::Owe(std::max(SnakeController::m_cash, 0));
    batch.Commit();
    OnLevelCompleted();
}

void GameManager::SetPlayerSpeed(float m_Speed) {
    PlayerMovement->playerSpeed = m_Speed;
    PlayerMovement->bodySpeed = m_Speed;
}

}  // namespace Game
