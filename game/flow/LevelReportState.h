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

    // Receives every finished level; empty: no reports.
    std::function<void(const LevelResult&)> listener;

    // What LevelReport's calls of the same names do.
    void RunStarted(int level);
    void WinOpened(int cash, int chain);
    void WinLeft(int coins);
    void Failed(int cash, int chain, int coins);

private:
    LevelResult pending_;  // level 0: none started in this world
    double startTime_ = 0;
    bool running_ = false;
    bool winPending_ = false;
};

}  // namespace Game
