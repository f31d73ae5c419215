#include "game/flow/LevelReport.h"

#include "engine/core/Time.h"

namespace Game {

void LevelReport::RunStarted(int level) {
    pending_ = LevelResult{};
    pending_.level = level;
    startTime_ = double(engine::Time::time());
    running_ = true;
    winPending_ = false;
}

void LevelReport::WinOpened(int cash, int chain) {
    // A revived run is still the level that was started, so a win after a fail counts too.
    if (pending_.level == 0 || winPending_) return;
    pending_.won = true;
    pending_.cash = cash;
    pending_.chain = chain;
    pending_.time = double(engine::Time::time()) - startTime_;
    running_ = false;
    winPending_ = true;
}

void LevelReport::WinLeft(int coins) {
    if (!winPending_) return;
    winPending_ = false;
    pending_.coins = coins;
    if (listener_) listener_(pending_);
}

void LevelReport::Failed(int cash, int chain, int coins) {
    if (!running_) return;
    pending_.won = false;
    pending_.cash = cash;
    pending_.chain = chain;
    pending_.coins = coins;
    pending_.time = double(engine::Time::time()) - startTime_;
    running_ = false;
    if (listener_) listener_(pending_);
}

void LevelReport::ResetStatics() {
    listener_ = nullptr;
    pending_ = LevelResult{};
    startTime_ = 0;
    running_ = false;
    winPending_ = false;
}

}  // namespace Game
