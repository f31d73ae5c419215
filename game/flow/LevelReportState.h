#pragma once
// The current world's level report: who listens and the level being played, so a fresh world
// starts with no listener and nothing pending.

#include <functional>

#include "engine/core/System.h"
#include "game/flow/LevelResult.h"

namespace Game {

class LevelReportState : public engine::System {
public:
    explicit LevelReportState(engine::World& world) : System(world, engine::system_order::kPlatform) {}

    std::function<void(const LevelResult&)> listener;

    void RunStarted(int level);
    void WinOpened(int cash, int chain);
    void WinLeft(int coins);
    void Failed(int cash, int chain, int coins);

    // The level being played or waiting to be reported (level 0: none since the world began).
    const LevelResult& pending() const { return pending_; }
    bool running() const { return running_; }
    bool winPending() const { return winPending_; }

private:
    LevelResult pending_;
    double startTime_ = 0;
    bool running_ = false;
    bool winPending_ = false;
};

}  // namespace Game
