#pragma once
// The bonus-level offer of the level menu (ui_BonusPlayUI): a rewarded ad buys a bonus level,
// skipping prepares the regular level again without the offer.

#include "engine/core/Component.h"

namespace Game {

class BonusLevel : public engine::Component {
public:
    // The play button: asks for a rewarded ad whose reward is StartBonusLevel.
    void WatchAd();
    // The reward: prepares the level menu again, now with a bonus level.
    void StartBonusLevel();
    // The skip button: prepares the level menu again with the regular level.
    void SkipBonusLevel();
};

}  // namespace Game
