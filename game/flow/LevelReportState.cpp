/*
 * Gathers one level's outcome step by step: RunStarted opens the result, then WinOpened or Failed
 * fills it in. The listener hears of a failure at once, but of a win only at WinLeft, when the
 * balance is known. Two flags drop repeated calls.
 */
#include "game/flow/LevelReportState.h"

#include "engine/core/World.h"

namespace Game {

void LevelReportState::RunStarted(int level) {
    pending_ = LevelResult{};
    pending_.level = level;
    startTime_ = double(world().time().time());
    running_ = true;
    winPending_ = false;
}

void LevelReportState::WinOpened(int cash, int chain) {
    // A revived run is still the level that was started, so a win after a fail counts too.
    if (pending_.level == 0 || winPending_) return;
    pending_.won = true;
    pending_.cash = cash;
    pending_.chain = chain;
    // After a revive this still counts from the first drag.
    pending_.time = double(world().time().time()) - startTime_;
    running_ = false;
    winPending_ = true;
}

void LevelReportState::WinLeft(int coins) {
    if (!winPending_) return;
    // Cleared before the listener runs, so a second WinLeft reports nothing.
    winPending_ = false;
    pending_.coins = coins;
    if (listener) listener(pending_);
}

void LevelReportState::Failed(int cash, int chain, int coins) {
    if (!running_) return;
    pending_.won = false;
    pending_.cash = cash;
    pending_.chain = chain;
    pending_.coins = coins;
    pending_.time = double(world().time().time()) - startTime_;
    running_ = false;
    if (listener) listener(pending_);
}

}  // namespace Game
