/*
 * Drives the fail screen through the scene controller, frame by frame, and checks how it chooses
 * between its two panels. Tests set isRewardedAdReady before LevelFail, because the panel is
 * chosen as the screen opens: no ad leads straight to game over and an interstitial, a ready ad to
 * a countdown that ends there. CountTicks both advances the game and measures the ring, so its
 * calls follow one another on the same countdown. The revive tests then settle the recorded ad
 * request by hand, as paid or as closed.
 */
#include "engine/graphics/Animator.h"
#include "engine/ui/Button.h"
#include "tests/support/RecordingAdFacade.h"
#include "game/flow/FailLevel.h"
#include "tests/game/flow/FlowRig.h"

namespace flow_test {
namespace {

using Game::AdFacade;
using Game::FailLevel;
using testing_support::RecordingAdFacade;

// The fail screen of the scene's HUD: its two faces, the revive ring and the revive button.
class FailLevelTest : public FlowRig {
protected:
    FailLevelTest() {
        // Loading comes first: gm() has no controller to return before it, and the raw pointers
        // taken below belong to this scene, so another load in a test would leave them dangling.
        LoadGameplay();
        fail = gm().ui_levelFail->GetComponent<FailLevel>();
        ring = fail->reviveFill.get();
        button = fail->reviveBtn->GetComponentInChildren<Button>(true);
    }

    // The first drag: the hand moves away from where it was put and the run starts.
    void StartRun() {
        Transform& hand = gm().PlayerController->transform();
        hand.SetPosition(hand.position() + vec3(1, 0, 0));
        world.Frame(kFrame);
        ASSERT_TRUE(GameConstants::IsPlayerMoving);
    }

    // The cast holds because the FlowRig constructor installs its RecordingAdFacade as the current
    // facade.
    static RecordingAdFacade& ads() { return static_cast<RecordingAdFacade&>(AdFacade::Current()); }
    int interstitials() const { return ads().requests().interstitials; }
    bool RevivePanelShown() const { return Shown(fail->revivePanel); }
    bool GameOverShown() const { return Shown(fail->gameOverPanel); }

    // Steps short frames for `seconds` (or until the game-over panel shows), counting the
    // changes of the ring's fill (one per tick: a frame is shorter than a tick) and checking that
    // each is one step of 0.01 down.
    int CountTicks(float seconds, bool untilGameOver = false) {
        int ticks = 0;
        float last = ring->fillAmount();
        // The microsecond taken off absorbs rounding in the summed frame times, which could
        // otherwise let one extra frame in.
        const double end = world.time().timeAsDouble() + seconds - 1e-6;
        while (world.time().timeAsDouble() < end && !(untilGameOver && GameOverShown())) {
            world.Frame(kTickFrame);
            if (ring->fillAmount() != last) {
                EXPECT_NEAR(last - ring->fillAmount(), 0.01f, 1e-4f);
                last = ring->fillAmount();
                ++ticks;
            }
        }
        return ticks;
    }
    double Now() { return world.time().timeAsDouble(); }

    // A fifth of the 0.05 s tick. With frames longer than a tick, two steps could fall into one
    // frame and fail the 0.01 check.
    static constexpr float kTickFrame = 0.01f;
    Image* ring = nullptr;
    Button* button = nullptr;
    FailLevel* fail = nullptr;
};

TEST_F(FailLevelTest, WithoutARewardedAdTheGameOverPanelShowsAtOnceWithAnInterstitial) {
    const int before = interstitials();
    gm().LevelFail();

    EXPECT_TRUE(GameOverShown());
    EXPECT_FALSE(RevivePanelShown());
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(fail->reviveBtnAnimator->enabled());
    EXPECT_EQ(interstitials(), before + 1);
}

TEST_F(FailLevelTest, TheReviveRingDrainsInAHundredStepsOverFiveSecondsThenTheGameIsOver) {
    GameConstants::isRewardedAdReady = true;
    const int before = interstitials();
    gm().LevelFail();
    EXPECT_TRUE(RevivePanelShown());
    EXPECT_FALSE(GameOverShown());
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(fail->reviveBtnAnimator->enabled());
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1);

    const double opened = Now();
    // 4.5 s / 0.05 s = 90 ticks, which leaves the ring at about 0.1.
    EXPECT_EQ(CountTicks(4.5f), 90) << "one tick every 0.05 s";
    EXPECT_TRUE(RevivePanelShown()) << "still counting down";
    EXPECT_EQ(interstitials(), before);

    // The last 10 ticks take half a second; the 2 s are only an upper limit, as counting stops at
    // game over.
    EXPECT_EQ(CountTicks(2, true), 10);
    EXPECT_NEAR(Now() - opened, 5, 0.1);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0);
    EXPECT_TRUE(GameOverShown());
    EXPECT_FALSE(RevivePanelShown());
    EXPECT_EQ(interstitials(), before + 1);
    EXPECT_EQ(CountTicks(1), 0) << "the countdown has ended";
}

TEST_F(FailLevelTest, ReviveEndsTheCountdownAndThePaidRewardResumesTheRunASecondLater) {
    GameConstants::isRewardedAdReady = true;
    const int before = interstitials();
    StartRun();
    gm().LevelFail();
    GameConstants::IsPlayerMoving = false;  // as the fatal hit leaves it
    StepFor(1);
    gm().Revive();
    EXPECT_FALSE(Shown(gm().ui_levelFail));
    // Six seconds outlast the full five-second countdown, so one left running would show up as
    // ticks and as an interstitial.
    EXPECT_EQ(CountTicks(6), 0);
    EXPECT_EQ(interstitials(), before) << "no game over behind the ad";

    ASSERT_TRUE(ads().PayReward());
    EXPECT_EQ(LoggedEvents("Level_Revive").size(), 1u);
    // The two steps bracket the delay: still standing at 0.9 s, running by 1.1 s.
    StepFor(0.9f);
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    StepFor(0.2f);
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
    EXPECT_FALSE(Shown(gm().ui_levelFail));
}

TEST_F(FailLevelTest, AReviveAdClosedWithoutRewardFailsAgainWithAFreshCountdown) {
    GameConstants::isRewardedAdReady = true;
    gm().LevelFail();
    // Two seconds take about 40 steps off the ring, so the full ring and the 100 ticks below can
    // only come from a restarted countdown.
    StepFor(2);
    gm().Revive();
    ASSERT_TRUE(ads().CloseWithoutReward());

    EXPECT_FALSE(GameConstants::revive);
    EXPECT_TRUE(Shown(gm().ui_levelFail));
    EXPECT_TRUE(RevivePanelShown());
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1) << "the ring starts full again";
    // One failure from LevelFail and one from the ad closed without a reward.
    EXPECT_EQ(Progressions("fail").size(), 2u);
    const int before = interstitials();
    EXPECT_EQ(CountTicks(6, true), 100);
    EXPECT_TRUE(GameOverShown());
    EXPECT_EQ(interstitials(), before + 1);
}

}  // namespace
}  // namespace flow_test
