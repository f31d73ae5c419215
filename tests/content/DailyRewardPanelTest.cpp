/*
 * Plays the daily reward panel in the real gameplay scene: the gift button opens it, stepped
 * frames carry its animations along, and its own buttons claim or close it. The fixture fixes the
 * device clock and loads the scene; the tests then look at the panel's objects, the coins and the
 * countdown text. Nothing moves unless frames are stepped, so each press is followed by enough
 * simulated time for the next state to be reached. A second fixture repeats the claim at two
 * screen shapes to check that the panel fits.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/ApproximateFontMetrics.h"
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
        // The clock is fixed before the scene loads, so that whatever reads the time during
        // start-up already gets this instant.
        Game::DeviceClock::SetFixed(*Game::RoundTripTime::Parse("2026-12-23T04:05:06.0000000Z"));
        LoadGameplay();
        StepFrames(2);
        // The `true` includes inactive objects. It is needed because the panel starts hidden, and
        // a plain search would come back empty.
        panel = world.FindObjectOfType<DailyRewardsInterface>(true);
    }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeInHierarchy(); }
    // Adding 0.5 rounds to the nearest whole number of frames; a bare cast would lose a frame
    // whenever the division lands just below one.
    void StepFor(float seconds) { StepFrames(int(seconds / kFrame + 0.5f)); }

    engine::GameObject& Box() const { return *panel->rewardContainer; }
    engine::GameObject& BoxPart(const char* name) const { return Box().transform().Find(name)->gameObject(); }
    // The lid's distance from its shut position, which is the anchored origin: 0 means shut.
    float LidTravel() const { return glm::length(engine::RectTransform::Of(BoxPart("Lid")).anchoredPosition()); }
    float InsideAlpha() const { return BoxPart("Inside").GetComponent<engine::Image>()->color.a; }
    // Steps single frames until `done` holds (at most `seconds`).
    template <class Done>
    void StepUntil(Done done, float seconds) {
        // The condition is tested before each step, so nothing is stepped if it already holds.
        // Running out of time is not reported, so callers must check the condition again
        // afterwards.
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
    // Inactive children are included here too, since the panel is still hidden.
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
    // Long enough for the box to open and for the claim buttons to appear.
    StepFor(1.2f);
    EXPECT_TRUE(panel->boxAnimation->GetBool("BoxOpen"));
    EXPECT_EQ(panel->cashParticles.size(), 5u);
    ASSERT_TRUE(Shown(panel->buttonClaim));
    EXPECT_TRUE(Shown(panel->buttonDoubleClaim));

    ASSERT_TRUE(panel->buttonClaim->Press());
    StepFor(5.0f);
    // The game's default of 100 coins plus the first reward of 50 makes 150. The label checked
    // next must show the same sum.
    EXPECT_EQ(Game::prefs::Coins.Get(), 150);
    EXPECT_EQ(Manager().ui_coin->transform().GetChild(1).GetComponent<engine::Text>()->text, "150");
    EXPECT_FALSE(Manager().ui_dailyRewardPanel->activeSelf());
    EXPECT_TRUE(Manager().button_dailyReward->activeSelf());
    // A prefix match with the last digit left open accepts 23:59:50 to 23:59:59, so the test
    // doesn't depend on the exact second at which the text was last written.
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

    // Stops at the first frame that shows the amount, so the checks below see the box at that very
    // moment and not some time later.
    StepUntil([&] { return panel->RewardText->activeSelf(); }, 1.0f);
    ASSERT_TRUE(panel->RewardText->activeSelf());
    EXPECT_GT(LidTravel(), 150.0f) << "the lid is off when the amount shows";
    EXPECT_EQ(InsideAlpha(), 1.0f);
    // Later siblings are drawn over earlier ones, so a higher index puts the amount in front.
    EXPECT_GT(panel->RewardText->transform().GetSiblingIndex(), Box().transform().GetSiblingIndex())
        << "the amount is drawn over the open box";

    float lastScale = Box().transform().localScale().x;
    // The scale is noted only while the box is active. Once it is hidden, `lastScale` still holds
    // the value from the last visible frame, and that has to be nearly 0 or the box would vanish
    // with a visible jump.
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
    // The scale had shrunk to almost nothing, so it must be put back to exactly 1 for the second
    // showing, along with the lid and the inside.
    EXPECT_EQ(Box().transform().localScale(), engine::vec3(1, 1, 1));
    EXPECT_EQ(LidTravel(), 0.0f);
    EXPECT_EQ(InsideAlpha(), 0.0f);
}

// The panel after a claim, shown again at a phone's shape and at a wide window's: the long
// countdown title stays inside its rectangle, and the card, its title and its close button on
// the screen.
struct ScreenShape {
    const char* name;
    int width, height;
};

// Adds only the parameter interface to the existing fixture. TestWithParam would bring in a second
// ::testing::Test base.
class DailyRewardPanelFitTest : public DailyRewardPanelTest, public ::testing::WithParamInterface<ScreenShape> {
protected:
    // Holds when all the corners lie on the screen, with half a pixel of slack for rounding.
    bool OnScreen(const engine::RectTransform& rect) const {
        for (const engine::vec3& corner : rect.GetWorldCorners())
            if (corner.x < -0.5f || corner.y < -0.5f || corner.x > float(GetParam().width) + 0.5f ||
                corner.y > float(GetParam().height) + 0.5f)
                return false;
        return true;
    }
};

TEST_P(DailyRewardPanelFitTest, TheCountdownTitleFitsItsRectangleAndThePanelTheScreen) {
    ASSERT_NE(panel, nullptr);
    // The size is changed before the panel is opened, so the frames that follow lay it out for
    // this shape.
    world.screen().width = GetParam().width;
    world.screen().height = GetParam().height;
    ASSERT_TRUE(Manager().button_dailyReward->GetComponent<engine::Button>()->Press());
    StepFor(1.2f);
    ASSERT_TRUE(panel->buttonClaim->Press());
    StepFor(5.0f);
    ASSERT_TRUE(Manager().button_dailyReward->GetComponent<engine::Button>()->Press());
    StepFor(1.2f);

    const engine::Text& title = *panel->timeText;
    // Makes sure the long countdown is the text being measured; a shorter title could fit and
    // prove nothing.
    ASSERT_EQ(title.text.rfind("Come back in 23:59:5", 0), 0u) << title.text;
    const engine::vec2 room = title.rectTransform().rect().size();
    const auto pieces = engine::LayoutText(title, room, engine::ApproximateFontMetrics());
    // With no pieces the loop below would check nothing and pass.
    ASSERT_FALSE(pieces.empty());
    // Piece positions are relative to the title's rectangle, so a piece fits when it lies between
    // 0 and `room` on both axes.
    for (const engine::TextPiece& piece : pieces) {
        EXPECT_GE(piece.origin.x, 0) << piece.text;
        EXPECT_GE(piece.origin.y, 0) << piece.text;
        EXPECT_LE(piece.origin.x + piece.size.x, room.x) << piece.text;
        EXPECT_LE(piece.origin.y + piece.size.y, room.y) << piece.text;
    }
    EXPECT_TRUE(OnScreen(engine::RectTransform::Of(Manager().ui_dailyRewardPanel->transform().GetChild(0).gameObject())));
    EXPECT_TRUE(OnScreen(title.rectTransform()));
    EXPECT_TRUE(OnScreen(engine::RectTransform::Of(panel->buttonCloseWindow->gameObject())));
}

// The last argument names each case after its shape. Test names may hold only letters, digits and
// underscores, which is why the size is written as 540x960.
INSTANTIATE_TEST_SUITE_P(Shapes, DailyRewardPanelFitTest,
                         ::testing::Values(ScreenShape{"Portrait540x960", 540, 960},
                                           ScreenShape{"Landscape1280x720", 1280, 720}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_test
