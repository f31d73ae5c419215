#pragma once
// The hook on the daily reward panel: each time the panel is shown, the calendar opens the day's
// reward.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class DailyRewardsInterface;

class DailyRewardPanel : public engine::Component {
public:
    engine::Ref<DailyRewardsInterface> RewardInterface;

    // The panel is shown: starts opening the day's reward.
    void OnEnable() override;
};

}  // namespace Game
