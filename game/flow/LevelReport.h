#pragma once
// The outcome of each level played, for whoever runs the game (the headless program prints one
// line per level). A level is decided when its win or fail screen opens; a won level is reported
// once its payout is in, as the player leaves the win sequence, so the balance includes it.
// The calls reach the current world's LevelReportState.

#include <functional>

#include "game/flow/LevelResult.h"

namespace Game {

class LevelReport {
public:
    using Listener = std::function<void(const LevelResult&)>;

    // Receives every finished level of the current world; an empty listener stops the reports.
    static void SetListener(Listener listener);

    // The first drag of a level.
    static void RunStarted(int level);
    // The win screen opened with this cash and chain.
    static void WinOpened(int cash, int chain);
    // The player left the win sequence with this balance: the won level is reported.
    static void WinLeft(int coins);
    // The fail screen opened: the failed level is reported.
    static void Failed(int cash, int chain, int coins);
};

}  // namespace Game
