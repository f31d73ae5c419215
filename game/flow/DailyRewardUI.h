#pragma once
// The cell that shows one day's prize of the daily calendar.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/Reward.h"

namespace engine {
class Text;
}

namespace Game {

class DailyRewardUI : public engine::Component {
public:
    enum class RewardState { UNCLAIMED_AVAILABLE, UNCLAIMED_UNAVAILABLE, CLAIMED };

    bool showRewardName = false;
    engine::Ref<engine::Text> textReward;
    int day = 0;
    Game::Reward reward;
    RewardState state = RewardState::UNCLAIMED_UNAVAILABLE;

    // Writes the prize on the cell: its coins in the short coin format, followed by the unit when
    // showRewardName is set; a prize under one coin shows the unit alone.
    void Refresh();
};

}  // namespace Game
