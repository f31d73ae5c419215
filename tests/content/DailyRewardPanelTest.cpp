#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DeviceClock.h"
#include "game/core/PrefKeys.h"
#include "game/core/RoundTripTime.h"
#include "game/flow/DailyRewardUI.h"
#include "game/flow/DailyRewards.h"
#include "game/flow/DailyRewardsInterface.h"
#include "tests/content/GameplaySceneFixture.h"

namespace content_test {
namespace {

using Game::DailyRewardsInterface;

class DailyRewardPanelTest : public GameplaySceneFixture {
protected:
    DailyRewardPanelTest() {
        Game::DeviceClock::SetFixed(*Game::RoundTripTime::Parse("2026-12-23T04:05:06.0000000Z"));
        LoadGameplay();
        StepFrames(2);
        panel = world.FindObjectOfType<DailyRewardsInterface>(true);
    }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeInHierarchy(); }
    void StepFor(float seconds) { StepFrames(int(seconds / kFrame + 0.5f)); }

    engine::GameObject& Box() const { return *panel->rewardContainer; }
    engine::GameObject& BoxPart(const char* name) const { return Box().transform().Find(name)->gameObject(); }
    float LidTravel() const { return glm::length(engine::RectTransform::Of(BoxPart("Lid")).anchoredPosition()); }
    float InsideAlpha() const { return BoxPart("Inside").GetComponent<engine::Image>()->color.a; }
    // Steps single frames until `done` holds (at most `seconds`).
    template <class Done>
    void StepUntil(Done done, float seconds) {
        for (int i = 0; i < int(seconds / kFrame) && !done(); ++i) StepFrames(1);
    }

    DailyRewardsInterface* panel = nullptr;
};

TEST_F(DailyRewardPanelTest, TheSceneWiresTheWholePanel) {
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->dailyRewards);
    EXPECT_GE(panel->dailyRewards->rewards.size(), 8u);
    EXPECT_TRUE(panel->dailyRewards->isInitialized);
    ASSERT_TRUE(panel->boxAnimation);
    EXPECT_FALSE(panel->boxAnimation->GetBool("BoxOpen"));
    EXPECT_TRUE(panel->cashImage);
    EXPECT_EQ(panel->coinSystem.get(), &Manager().ui_coin->transform());
    EXPECT_EQ(panel->canvas.get(), Manager().ui_dailyRewardPanel.get());
    EXPECT_EQ(panel->buttonClaim->gameObject().name(), "button_ClaimDaily");
    EXPECT_EQ(panel->buttonDoubleClaim->gameObject().name(), "button_DoubleClaim");
    EXPECT_EQ(panel->buttonGetNow->gameObject().name(), "button_GetNow");
    EXPECT_EQ(panel->buttonClose->gameObject().name(), "button_CloseDaily");
    EXPECT_TRUE(panel->buttonCloseWindow);
    EXPECT_NE(panel->RewardText->transform().GetChild(0).GetComponent<engine::Text>(), nullptr);
    auto* cell = panel->dailyRewardsGroup->GetComponentInChildren<Game::DailyRewardUI>(true);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textReward->text, "50 coins");
    EXPECT_FALSE(Manager().ui_dailyRewardPanel->activeSelf());
}

TEST_F(DailyRewardPanelTest, TheGiftButtonOpensTheBoxAndAClaimPaysIntoTheCoins) {
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Manager().button_dailyReward->GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(Manager().ui_dailyRewardPanel->activeSelf());
    EXPECT_EQ(panel->textTimeDue->text, "You can claim your reward!");
    StepFor(1.2f);
    EXPECT_TRUE(panel->boxAnimation->GetBool("BoxOpen"));
    EXPECT_EQ(panel->cashParticles.size(), 5u);
    ASSERT_TRUE(Shown(panel->buttonClaim));
    EXPECT_TRUE(Shown(panel->buttonDoubleClaim));

    ASSERT_TRUE(panel->buttonClaim->Press());
    StepFor(5.0f);
    EXPECT_EQ(Game::prefs::Coins.Get(), 150);
    EXPECT_EQ(Manager().ui_coin->transform().GetChild(1).GetComponent<engine::Text>()->text, "150");
    EXPECT_FALSE(Manager().ui_dailyRewardPanel->activeSelf());
    EXPECT_TRUE(Manager().button_dailyReward->activeSelf());
    EXPECT_EQ(panel->textTimeDue->text.rfind("Come back in 23:59:5", 0), 0u) << panel->textTimeDue->text;

    // Shown again before the day is over: the box stays shut and the wait can be skipped.
    ASSERT_TRUE(Manager().button_dailyReward->GetComponent<engine::Button>()->Press());
    StepFor(1.2f);
    EXPECT_FALSE(panel->boxAnimation->GetBool("BoxOpen"));
    EXPECT_TRUE(Shown(panel->buttonGetNow));
    EXPECT_TRUE(Shown(panel->buttonClose));
    ASSERT_TRUE(panel->buttonClose->Press());
    EXPECT_FALSE(Manager().ui_dailyRewardPanel->activeSelf());
}

TEST_F(DailyRewardPanelTest, TheBoxIsOpenWhenThePrizeShowsAndFoldsAwayBeforeItIsHidden) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(LidTravel(), 0.0f);
    EXPECT_EQ(InsideAlpha(), 0.0f) << "a shut box shows no inside";
    ASSERT_TRUE(Manager().button_dailyReward->GetComponent<engine::Button>()->Press());

    StepUntil([&] { return panel->RewardText->activeSelf(); }, 1.0f);
    ASSERT_TRUE(panel->RewardText->activeSelf());
    EXPECT_GT(LidTravel(), 150.0f) << "the lid is off when the amount shows";
    EXPECT_EQ(InsideAlpha(), 1.0f);
    EXPECT_GT(panel->RewardText->transform().GetSiblingIndex(), Box().transform().GetSiblingIndex())
        << "the amount is drawn over the open box";

    float lastScale = Box().transform().localScale().x;
    StepUntil([&] {
        if (!Box().activeSelf()) return true;
        lastScale = Box().transform().localScale().x;
        return false;
    }, 2.0f);
    ASSERT_FALSE(Box().activeSelf());
    EXPECT_LT(lastScale, 0.05f) << "the box had folded away by the time it is hidden";

    // Claimed and shown again before the day is over: the box is back, whole and shut.
    ASSERT_TRUE(panel->buttonClaim->Press());
    StepFor(5.0f);
    ASSERT_TRUE(Manager().button_dailyReward->GetComponent<engine::Button>()->Press());
    StepFor(0.5f);
    ASSERT_TRUE(Box().activeSelf());
    EXPECT_EQ(Box().transform().localScale(), engine::vec3(1, 1, 1));
    EXPECT_EQ(LidTravel(), 0.0f);
    EXPECT_EQ(InsideAlpha(), 0.0f);
}

}  // namespace
}  // namespace content_test
