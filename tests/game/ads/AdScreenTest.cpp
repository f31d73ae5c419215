// The ad screens of the gameplay scene draw the world's ad stage: a full-screen ad covers the
// game and stops it, its close button comes when closing is allowed, and the views show only
// while asked for and filled.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/DragTranslator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdScreen.h"
#include "services/AdStage.h"
#include "tests/support/GameplayScene.h"

namespace {

using services::AdFormat;

// The accessors look the AdScreen up afresh on each call and dereference what they find, so a test
// calls LoadGameplay before using them. CloseShown asks for activeInHierarchy, so it is also false
// when a parent of the button is hidden.
class AdScreenTest : public testing_support::GameplayScene {
protected:
    services::AdStage& stage() { return world.GetSystem<services::AdStage>(); }
    Game::AdScreen& screen() { return *world.FindObjectOfType<Game::AdScreen>(); }
    engine::GameObject& FullScreen() { return *screen().fullScreen; }
    bool CloseShown() { return screen().closeButton->activeInHierarchy(); }
    std::string Countdown() { return screen().countdownLabel->text; }
    void Frames(int n) { StepFrames(n); }
};

TEST_F(AdScreenTest, AFullScreenAdStopsTheGameUntilItIsClosed) {
    LoadGameplay();
    EXPECT_FALSE(FullScreen().activeSelf());
    // Starts true so that the false passed by the close callback can be told from no call at all.
    bool watched = true;
    int closes = 0;
    // 3.0 is the ad's length in seconds and 1.0 the time before it may be closed; the callback
    // hears whether the ad was watched to its end.
    stage().Present({AdFormat::Interstitial, "Unity Ads", 3.0, 1.0, [&](bool w) {
                         watched = w;
                         ++closes;
                     }});
    Frames(1);
    ASSERT_TRUE(FullScreen().activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.0f) << "the game stands still under the ad";
    EXPECT_EQ(screen().networkLabel->text, "Ad by Unity Ads");
    EXPECT_EQ(Countdown(), "Ad ends in 3 s");
    EXPECT_FALSE(CloseShown());
    EXPECT_FALSE(world.GetSystem<engine::UiSystem>().PressButton("AdCloseButton"));

    const double before = world.time().timeAsDouble();
    // At 0.02 s a frame, this passes the 1 s close delay but not the 3 s length, so the button is
    // up and closing still counts as unwatched.
    Frames(60);  // 1.2 s of the program's clock
    EXPECT_DOUBLE_EQ(world.time().timeAsDouble(), before) << "no game time passes";
    EXPECT_TRUE(CloseShown());
    EXPECT_TRUE(world.GetSystem<engine::UiSystem>().PressButton("AdCloseButton"));
    Frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(watched) << "closed before its end";
    EXPECT_FALSE(FullScreen().activeSelf());
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(AdScreenTest, ARewardedAdSaysWhetherItHasPaid) {
    LoadGameplay();
    // With a close delay of 0 the button is there from the first frame. The test leaves the ad
    // open, so the callback can stay empty.
    stage().Present({AdFormat::Rewarded, "AppLovin", 2.0, 0.0, {}});
    Frames(1);
    EXPECT_TRUE(CloseShown()) << "a rewarded ad may be left at once, unpaid";
    EXPECT_EQ(Countdown(), "Reward in 2 s");
    engine::Text& note = *screen().rewardNote;
    EXPECT_TRUE(note.gameObject().activeInHierarchy());
    EXPECT_NE(note.text.find("closing now gives nothing"), std::string::npos);
    // 110 frames are 2.2 s, just past the ad's 2 s length.
    Frames(110);
    EXPECT_EQ(Countdown(), "Reward earned");
    EXPECT_NE(note.text.find("collect"), std::string::npos);
}

TEST_F(AdScreenTest, ViewsShowWhileAskedForAndFilledInTheirColour) {
    LoadGameplay();
    engine::GameObject& banner = screen().banner->gameObject();
    struct Case {
        bool shown, filled;
    };
    // Each half of the condition fails once before both hold. The case with both comes last,
    // because the colour check after the loop reads the banner as that case left it.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        services::StagedView& view = stage().view(AdFormat::Banner);
        view.shown = c.shown;
        view.filled = c.filled;
        view.networkName = "Mintegral";
        view.background = {1, 0.92156863f, 0.015686275f, 1};
        Frames(1);
        EXPECT_EQ(banner.activeSelf(), c.shown && c.filled);
    }
    EXPECT_FLOAT_EQ(banner.GetComponent<engine::Image>()->color.g, 0.92156863f);
    EXPECT_FALSE(screen().mrec->gameObject().activeSelf()) << "the MREC is not asked for";
}

}  // namespace
