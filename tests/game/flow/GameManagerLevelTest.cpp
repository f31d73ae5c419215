/*
 * Loads the gameplay scene with chosen preferences, statics and platform state, then checks what
 * its controller made of them: the level object, the background colour, the menu buttons, the
 * camera layout and the panels on screen. Inputs are written before LoadGameplay because the
 * controller reads them during the load. A test that needs a second load keeps the same controller
 * and calls LoadScene, which picks up preferences changed in between. Level numbers in the store
 * start at 1 while level objects are indexed from 0, so many expected values differ by one or
 * more.
 */
#include <optional>
#include <set>

#include "tests/game/flow/FlowRig.h"

namespace flow_test {
namespace {

// Pink is the colour of a level index without an entry of its own; the other three belong to the
// indexes listed in the background test below.
const Color kPink{1, 0.8235295f, 1, 1};
const Color kGreen{0.85f, 1, 0.85f, 1};
const Color kBrown{1, 0.88f, 0.7f, 1};
const Color kBlue{0.5f, 0.88f, 1, 1};

class GameManagerLevelTest : public FlowRig {};

TEST_F(GameManagerLevelTest, AFreshInstallPlaysTheFirstLevelWithTheBareMenu) {
    GameManager& m = LoadGameplay();
    EXPECT_EQ(m.m_currentLevel, 1);
    EXPECT_EQ(m.m_levelActive, 0);
    EXPECT_EQ(ActiveLevelIndex(), 0);
    EXPECT_TRUE(m.activeLevel->activeSelf());
    EXPECT_FALSE(m.isBonusLevel);
    EXPECT_EQ(m.mainCam->backgroundColor, kPink);
    EXPECT_EQ(m.levelText->text, "LEVEL 1");
    EXPECT_FALSE(Shown(m.button_Store));
    // Pointers to the fields let one loop cover the four power-up buttons, and the message names
    // the button that failed.
    for (const auto* b : {&m.ui_IncreaseScore, &m.ui_IncreaseSpeed, &m.ui_Shield, &m.ui_magnetButton})
        EXPECT_FALSE(Shown(*b)) << (*b)->name();
    EXPECT_FALSE(Shown(m.button_CloseMrec));
    EXPECT_FALSE(Shown(m.ui_BonusPlayUI));
    EXPECT_FALSE(Shown(m.ui_tutorialSwipe));
    EXPECT_TRUE(Shown(m.ui_coin));
    EXPECT_TRUE(Shown(m.ui_swipe));
    EXPECT_TRUE(Shown(m.button_dailyReward));
    EXPECT_FALSE(Shown(m.ui_dailyRewardPanel));
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    // The level load writes the starting balance.
    EXPECT_TRUE(PlayerPrefs::HasKey("Coins"));
    EXPECT_EQ(prefs::Coins.Get(), 100);
    EXPECT_EQ(CoinText(), "100");
    // Level set-up put a fresh starting donut on the hand.
    ASSERT_GE(m.Snake->transform().childCount(), 1);
    // Reached with at least one child present, since the assertion above ends the test otherwise.
    GameObject& donut = m.Snake->transform().GetChild(0).gameObject();
    EXPECT_EQ(donut.name(), m.donutTop.name());
    EXPECT_EQ(donut.tag(), "Coin");
    EXPECT_FLOAT_EQ(donut.transform().position().y, m.Snake->transform().position().y + 0.45f);
}

TEST_F(GameManagerLevelTest, TheCreationStepTakesTheStoredCountsAndTheMenuBar) {
    // Both values go into the store before the load, because the controller takes its own copies
    // while it is created.
    prefs::BonuslvlPlayed.Set(2);
    prefs::PlayerName.Set("Mia");
    GameManager& m = LoadGameplay();
    EXPECT_EQ(m.playedBonusLvlCount, 2);
    EXPECT_EQ(m.playerName, "Mia");
    ASSERT_TRUE(m.levelMenuBar);
    m.UpdateLevelMenu(0.25f);
    EXPECT_FLOAT_EQ(m.levelMenuBar->fillAmount(), 0.25f);
}

struct ChoiceCase {
    int level;
    int bonusPlayed;
    // Empty means the key is not written at all. That differs from a stored 0, which is a real
    // level index.
    std::optional<int> restart;
    int index;
};

class LevelChoiceTest : public FlowRig, public ::testing::WithParamInterface<ChoiceCase> {};

// Within the regular levels the index is level - 1 - bonus levels played: level 20 with one bonus
// played gives 20 - 1 - 1 = 18. Whether the levels have run out is decided by the stored level,
// not by that result: level 21 with one bonus played would come to 19, an existing index, yet the
// stored retry 7 is played.
TEST_P(LevelChoiceTest, PicksTheLevelObjectFromLevelBonusCountAndRestart) {
    const ChoiceCase c = GetParam();
    prefs::Level.Set(c.level);
    prefs::BonuslvlPlayed.Set(c.bonusPlayed);
    if (c.restart) prefs::Restart.Set(*c.restart);
    GameManager& m = LoadGameplay();
    EXPECT_EQ(m.m_levelActive, c.index);
    EXPECT_EQ(ActiveLevelIndex(), c.index);
    EXPECT_EQ(m.levelText->text, "LEVEL " + std::to_string(c.level));
}

INSTANTIATE_TEST_SUITE_P(Table, LevelChoiceTest,
                         ::testing::Values(ChoiceCase{1, 0, std::nullopt, 0}, ChoiceCase{3, 0, std::nullopt, 2},
                                           ChoiceCase{20, 0, std::nullopt, 19},
                                           // one bonus level played: level 20 is index 18, 19 is skipped
                                           ChoiceCase{20, 1, std::nullopt, 18},
                                           // past the last level, a stored retry wins
                                           ChoiceCase{21, 1, 7, 7}, ChoiceCase{40, 0, 0, 0},
                                           // before that the retry key plays no part
                                           ChoiceCase{5, 0, 9, 4}));

// Level 21 with one bonus played would come to a fixed 19 by the regular rule, so a spread of
// indexes shows that the draw is used. The range is 2 to 19, which leaves out the first two
// levels.
TEST_F(GameManagerLevelTest, PastTheLastLevelARandomLevelFromTheThirdOnIsPlayed) {
    prefs::Level.Set(21);
    prefs::BonuslvlPlayed.Set(1);
    GameManager& m = LoadGameplay();
    std::set<int> seen;
    // Sixty draws from 18 indexes make five or fewer different results practically impossible for
    // an even draw, so the check on the set's size does not fail by chance.
    for (int i = 0; i < 60; ++i) {
        m.LoadScene();
        EXPECT_GE(m.m_levelActive, 2);
        EXPECT_LT(m.m_levelActive, 20);
        EXPECT_EQ(ActiveLevelIndex(), m.m_levelActive);
        seen.insert(m.m_levelActive);
    }
    EXPECT_GT(seen.size(), 5u) << "the replay is random";
}

TEST_F(GameManagerLevelTest, ARetryPastTheLastLevelReplaysTheFailedLevelUntilOneIsWon) {
    prefs::Level.Set(21);
    LoadGameplay();
    // The index was drawn at random, so it is kept here for comparison with the retry.
    const int played = gm().m_levelActive;
    gm().LevelFail();
    EXPECT_EQ(prefs::Restart.Get(), played);
    gm().Restart();
    // The scene change asked for by Restart is seen after the next frame.
    world.Frame(kFrame);
    EXPECT_EQ(activeScene(), 3);

    // The second load builds a new controller, which is why this test goes through gm() instead of
    // holding a reference from the first load.
    LoadGameplay();
    EXPECT_EQ(gm().m_levelActive, played);
    gm().LevelComplete();
    // With the key gone, the next load past the last level draws again instead of repeating this
    // one.
    EXPECT_FALSE(PlayerPrefs::HasKey("Restart"));
    EXPECT_EQ(prefs::Level.Get(), 22);
}

TEST_F(GameManagerLevelTest, MoreBonusLevelsThanLevelsReachedStillPlaysAnExistingLevel) {
    // A bonus level chosen and lost again and again counts up while "Level" stays.
    prefs::Level.Set(2);
    // The index comes to 2 - 1 - 4 = -3, which no level object has. The controller logs that and
    // falls back to index 0.
    prefs::BonuslvlPlayed.Set(4);
    GameManager& m = LoadGameplay();
    EXPECT_EQ(m.m_levelActive, 0);
    EXPECT_EQ(ActiveLevelIndex(), 0);
    EXPECT_TRUE(Debug::Contains("there is no level -3"));
    m.LevelFail();
    // The retry key gets the corrected index 0, not the computed -3.
    EXPECT_EQ(prefs::Restart.Get(), 0);
}

TEST_F(GameManagerLevelTest, ADamagedRetryKeyPlaysTheLastLevel) {
    prefs::Level.Set(30);
    // With 20 level objects the highest index is 19, so 55 is brought down to it.
    prefs::Restart.Set(55);
    GameManager& m = LoadGameplay();
    EXPECT_EQ(m.m_levelActive, 19);
    EXPECT_EQ(ActiveLevelIndex(), 19);
}

TEST_F(GameManagerLevelTest, BackgroundColourFollowsTheLevelIndex) {
    // More levels than the 20 of the other tests, so that the loop passes index 22, the highest
    // with its own colour, and sees pink again at 23 to 25.
    regularLevels = 26;
    GameManager& m = LoadGameplay();
    for (int index = 0; index < 26; ++index) {
        prefs::Level.Set(index + 1);
        m.LoadScene();
        ASSERT_EQ(m.m_levelActive, index);
        // The three lists below share no index, so the order of the loops does not affect the
        // expected colour.
        Color expected = kPink;
        for (int g : {2, 4, 6, 8})
            if (index == g) expected = kGreen;
        for (int b : {7, 13, 17, 21})
            if (index == b) expected = kBrown;
        for (int b : {5, 11, 18, 22})
            if (index == b) expected = kBlue;
        EXPECT_EQ(m.mainCam->backgroundColor, expected) << "index " << index;
    }
}

TEST_F(GameManagerLevelTest, ABonusLevelIsPickedCountedAndConsumed) {
    prefs::Level.Set(5);
    // This static is the request for a bonus level. The load turns it into isBonusLevel on the
    // controller and clears it, so the request counts for one load.
    GameConstants::bonusLevel = true;
    GameManager& m = LoadGameplay();
    EXPECT_TRUE(m.isBonusLevel);
    EXPECT_FALSE(GameConstants::bonusLevel);
    EXPECT_EQ(ActiveLevelIndex(), -1) << "no regular level is active";
    ASSERT_TRUE(m.activeLevel);
    EXPECT_EQ(m.activeLevel->transform().parent(), &m.BonusLevels->transform());
    EXPECT_TRUE(m.activeLevel->activeSelf());
    // The count rises when the bonus level is picked, before it is won or lost.
    EXPECT_EQ(prefs::BonuslvlPlayed.Get(), 1);
    EXPECT_EQ(m.playedBonusLvlCount, 1);
    // The colour still comes from the regular index (level 5 → index 4, green).
    EXPECT_EQ(m.m_levelActive, 4);
    EXPECT_EQ(m.mainCam->backgroundColor, kGreen);

    // The same fact goes out twice, as a logged event with a named parameter and as a design event
    // with a number.
    const auto logged = LoggedEvents("Bonus_Level");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["params"]["Level_Count"], 1);
    const auto design = DesignEvents("Bonus_Level: LevelCount");
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0]["value"], 1.0);

    // The next load plays a regular level again.
    m.LoadScene();
    EXPECT_FALSE(m.isBonusLevel);
    // The bonus level just counted now lowers the index: 5 - 1 - 1 = 3.
    EXPECT_EQ(ActiveLevelIndex(), 3);
}

TEST_F(GameManagerLevelTest, TheBonusOfferIsNeverShownOnTwoLoadsInARow) {
    GameManager& m = LoadGameplay();
    EXPECT_FALSE(Shown(m.ui_BonusPlayUI)) << "level starts counted: 1";
    struct Load {
        int count;
        bool shown;
    };
    // The offer is due at counts 6, 12, 18 and 24. At 12 it is held back because 6 has just shown
    // it, and 18 shows it again. The load at 7 shows nothing, which clears bonusOnce and leaves 24
    // free to show it.
    for (Load load : {Load{6, true}, Load{12, false}, Load{18, true}, Load{7, false}, Load{24, true}}) {
        m.checkBonusLevel = load.count;
        m.LoadScene();
        EXPECT_EQ(Shown(m.ui_BonusPlayUI), load.shown) << "count " << load.count;
        EXPECT_EQ(m.bonusOnce, load.shown);
    }
    // Nor while a bonus level is pending.
    m.checkBonusLevel = 30;
    // Cleared by hand so that the pending bonus level is the one reason left for hiding the offer
    // at count 30.
    m.bonusOnce = false;
    GameConstants::bonusLevel = true;
    // Called directly because a full load would use up the pending bonus flag first.
    m.OnLevelLoaded();
    EXPECT_FALSE(Shown(m.ui_BonusPlayUI));
    EXPECT_FALSE(m.bonusOnce);
}

struct MenuCase {
    int level;
    bool store;
    bool powerUps;
};

class LevelMenuTest : public FlowRig, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(LevelMenuTest, TheStoreComesAtLevelThreeAndThePowerUpsAtLevelFour) {
    const MenuCase c = GetParam();
    prefs::Level.Set(c.level);
    GameManager& m = LoadGameplay();
    EXPECT_EQ(Shown(m.button_Store), c.store);
    for (const auto* b : {&m.ui_IncreaseScore, &m.ui_IncreaseSpeed, &m.ui_Shield, &m.ui_magnetButton})
        EXPECT_EQ(Shown(*b), c.powerUps) << (*b)->name();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMenuTest,
                         ::testing::Values(MenuCase{1, false, false}, MenuCase{2, false, false},
                                           MenuCase{3, true, false}, MenuCase{4, true, true},
                                           MenuCase{12, true, true}));

TEST_F(GameManagerLevelTest, TheMagnetButtonShowsItsFreeFaceUntilTheFirstMagnetIsGiven) {
    prefs::Level.Set(4);
    GameManager& m = LoadGameplay();
    EXPECT_TRUE(m.ui_magnetButton->transform().Find("FreeFace")->gameObject().activeSelf());
    EXPECT_FALSE(m.ui_magnetButton->transform().Find("AdFace")->gameObject().activeSelf());
    // A stored 0 means the first magnet has been given. Without the key, as in the load above, the
    // button still offers it free.
    prefs::FirstMagnet.Set(0);
    m.LoadScene();
    EXPECT_FALSE(m.ui_magnetButton->transform().Find("FreeFace")->gameObject().activeSelf());
    EXPECT_TRUE(m.ui_magnetButton->transform().Find("AdFace")->gameObject().activeSelf());
}

TEST_F(GameManagerLevelTest, TheStoreTutorialIsDueOnlyWhenStoredAndAffordable) {
    prefs::StoreTutorial.Set(1);
    // One coin short of the limit. The limit itself counts as affordable here, as the second load
    // with 2500 shows.
    prefs::Coins.Set(2499);
    GameManager& m = LoadGameplay();
    EXPECT_FALSE(m.showTutorial);
    EXPECT_FALSE(Shown(m.ui_tutorialSwipe));
    prefs::Coins.Set(2500);
    m.LoadScene();
    EXPECT_TRUE(m.showTutorial);
    EXPECT_TRUE(Shown(m.ui_tutorialSwipe));
}

struct LayoutCase {
    int gameSetting;
    // The distance the layout asks for, which can be seen once the level has ended but not right
    // after the load.
    float minDistance;
    vec3 offset;
};

class CameraLayoutTest : public FlowRig, public ::testing::WithParamInterface<LayoutCase> {};

// The offset survives the load while the distance is overwritten with 6. Setting 1 is therefore
// the telling row: its distance reads 6 after the load and 3 after OnLevelCompleted.
TEST_P(CameraLayoutTest, TheLevelMenuSetsTheCameraFromTheGameSetting) {
    const LayoutCase c = GetParam();
    prefs::Game_Setting.Set(c.gameSetting);
    prefs::Move_Camera.Set(1);
    GameManager& m = LoadGameplay();
    EXPECT_EQ(m.gameSetting, c.gameSetting);
    EXPECT_EQ(m.moveCamera, 1);
    auto* follow = m.mainCam->GetComponent<Game::orb_advancedCamFollow>();
    // The chain's own set-up runs after the layout and puts the distance to 6.
    EXPECT_FLOAT_EQ(follow->minDistance, 6);
    EXPECT_EQ(follow->generalOffset, c.offset);

    // At the end of the level the layout comes back, aimed at the camera target.
    m.OnLevelCompleted();
    EXPECT_FLOAT_EQ(follow->minDistance, c.minDistance);
    EXPECT_EQ(follow->generalOffset, c.offset);
    EXPECT_FALSE(follow->followTargetsCenter);
    // Both follow targets become the same object, so the camera frames the target instead of the
    // chain.
    EXPECT_EQ(follow->targets[0].get(), &m.cameraTarget->transform());
    EXPECT_EQ(follow->targets[1].get(), &m.cameraTarget->transform());
}

INSTANTIATE_TEST_SUITE_P(Layouts, CameraLayoutTest,
                         ::testing::Values(LayoutCase{0, 6, {0, 11, -7}}, LayoutCase{1, 3, {0, 10, -10}},
                                           LayoutCase{2, 6, {0, 11, -7}}));

struct InternetCase {
    int internetMust;
    NetworkReachability reachability;
    bool panel;
};

class InternetCheckTest : public FlowRig, public ::testing::WithParamInterface<InternetCase> {};

TEST_P(InternetCheckTest, TheNoInternetPanelShowsOnlyWithoutANetworkWhenRequired) {
    const InternetCase c = GetParam();
    prefs::Internet_Must.Set(c.internetMust);
    Application::state().reachabilityOverride = c.reachability;
    GameManager& m = LoadGameplay();
    EXPECT_EQ(Shown(m.ui_NoInternetPanel), c.panel);
}

// The panel needs both conditions, and either kind of network is enough to keep it away.
INSTANTIATE_TEST_SUITE_P(
    States, InternetCheckTest,
    ::testing::Values(InternetCase{1, NetworkReachability::NotReachable, true},
                      InternetCase{1, NetworkReachability::ReachableViaCarrierDataNetwork, false},
                      InternetCase{1, NetworkReachability::ReachableViaLocalAreaNetwork, false},
                      InternetCase{0, NetworkReachability::NotReachable, false}));

}  // namespace
}  // namespace flow_test
