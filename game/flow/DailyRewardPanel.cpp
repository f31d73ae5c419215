/*
 * Passes each enable of the panel on to StartOpeningReward; an empty RewardInterface does nothing.
 */
#include "game/flow/DailyRewardPanel.h"

#include "game/flow/DailyRewardsInterface.h"

namespace Game {

void DailyRewardPanel::OnEnable() {
    if (RewardInterface) RewardInterface->StartOpeningReward();
}

}  // namespace Game
