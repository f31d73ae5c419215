#pragma once
// One finished level, as LevelReport gives it.

namespace Game {

struct LevelResult {
    int level = 0;       // the level number played
    bool won = false;
    int cash = 0;        // the level cash when the run ended
    int coins = 0;       // the coin balance after the level
    int chain = 0;       // donuts in the chain at the finish
    double time = 0;     // simulated seconds from the first drag to the end
};

}  // namespace Game
