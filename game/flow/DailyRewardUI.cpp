/*
 * Turns one prize into text: a reward of 0 writes the unit alone, while 50 goes through ScoreShow
 * first.
 */
#include "game/flow/DailyRewardUI.h"

#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"

namespace Game {

void DailyRewardUI::Refresh() {
    if (!textReward) return;
    if (reward.reward < 1) {
        textReward->text = reward.unit;
        return;
    }
    textReward->text = GameManager::ScoreShow(reward.reward) + (showRewardName ? " " + reward.unit : "");
}

}  // namespace Game
