/*
 * Chooses between the revive offer and the game-over panel each time the fail screen is enabled.
 * With an ad ready, a coroutine drains the ring and then calls ShowGameOver, the same method used
 * at once without an ad.
 */
#include "game/flow/FailLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameConstants.h"
#include "game/flow/GameManager.h"

namespace Game {


void FailLevel::OnEnable() {
    if (GameConstants::isRewardedAdReady) {
        SetReviveOffered(true);
        StartCoroutine(ReviveCountdown());
    } else {
        SetReviveOffered(false);
        ShowGameOver();
    }
}

void FailLevel::SetReviveOffered(bool offered) {
    // Child 1 exists only with at least two children.
    if (reviveBtn && reviveBtn->transform().childCount() > 1)
        if (auto* button = reviveBtn->transform().GetChild(1).GetComponent<engine::Button>())
            button->interactable = offered;
    if (reviveBtnAnimator) reviveBtnAnimator->SetEnabled(offered);
    SetShown(revivePanel, offered);
    SetShown(gameOverPanel, !offered);
}

void FailLevel::ShowGameOver() {
    SetShown(revivePanel, false);
    SetShown(gameOverPanel, true);
    if (GameManager::inst) GameManager::inst->ShowInterstitialAd();
}

engine::Routine FailLevel::ReviveCountdown() {
    // Counted in whole steps: float sums of 0.01 drift and would take a 101st tick below 0.
    int timer = kSpans;
    int val = kFullSteps;
    int tempval = kFullSteps;
    ShowFill(val);  // a restarted countdown begins with a full ring
    while (timer > 0) {
        // One span per outer turn: val runs 100 to 80, tempval becomes 80, then 80 to 60, and so
        // on to 0. That is 100 ticks of 0.05 s, so game over follows after about 5 s.
        while (val > 0 && val > tempval - kStepsPerSpan) {
            co_await engine::WaitForSeconds(kTick);
            val -= 1;
            ShowFill(val);
        }
        tempval = val;
        timer -= 1;
    }
    ShowGameOver();
}

void FailLevel::ShowFill(int steps) {
    if (reviveFill) reviveFill->SetFillAmount(float(steps) / kFullSteps);
}

}  // namespace Game
