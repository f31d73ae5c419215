#pragma once
// A stand-in for the win multiplier screen: put on ui_winMultiplier, it does what a player who
// takes the plain coins would, so a won level moves on. When the screen opens it pays the level's
// cash (never below 0) into the coins 1.7 s later, out of what the win recorded as owed, and leaves
// the win sequence 2 s after opening, with an interstitial when the level is a multiple of
// LevelPerAd.

#include "engine/core/Component.h"

namespace Game {

class PlainPayout : public engine::Component {
public:
    static constexpr float kPayDelay = 1.7f;
    static constexpr float kLeaveDelay = 2.0f;

    // The screen opened: starts the payout.
    void OnEnable() override;

private:
    engine::Routine PayThenLeave(int coins);
    void ShowInterAd();
};

}  // namespace Game
