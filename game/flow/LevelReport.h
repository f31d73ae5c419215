#pragma once
// The outcome of each level played, for whoever runs the game (the headless program prints one
// line per level). A level is decided when its win or fail screen opens; a won level is reported
// once its payout is in, as the player leaves the win sequence, so the balance includes it.

#include <functional>

namespace Game {

struct LevelResult {
    int level = 0;       // the level number played
    bool won = false;
    int cash = 0;        // the level cash when the run ended
    int coins = 0;       // the coin balance after the level
    int chain = 0;       // donuts in the chain at the finish
    double time = 0;     // simulated seconds from the first drag to the end
};

class LevelReport {
public:
    using Listener = std::function<void(const LevelResult&)>;

    // Receives every finished level; an empty listener stops the reports.
    static void SetListener(Listener listener) { listener_ = std::move(listener); }

    // The first drag of a level.
    static void RunStarted(int level);
    // The win screen opened with this cash and chain.
    static void WinOpened(int cash, int chain);
    // The player left the win sequence with this balance: the won level is reported.
    static void WinLeft(int coins);
    // The fail screen opened: the failed level is reported.
    static void Failed(int cash, int chain, int coins);

    static void ResetStatics();

private:
    static inline Listener listener_;
    static inline LevelResult pending_;
    static inline double startTime_ = 0;
    static inline bool running_ = false;
    static inline bool winPending_ = false;
};

}  // namespace Game
