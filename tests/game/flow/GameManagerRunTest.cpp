/*
 * Follows a run from the first drag through fail, revive, restart or win, and checks the events,
 * stored values, coins and scene changes it leaves. Most tests load the scene, call Drag where the
 * run must have begun, call the controller's method for the outcome, and step time to just before
 * and just after something is due. A win stores the next level and the coins owed together, and
 * the payout comes later, from the win screen or from the next load. The later tests cover the
 * coin text, the coin ledger and stored numbers outside their range.
 */
#include <climits>

#include "engine/platform/Haptics.h"
#include "game/ads/MaxAdsManager.h"
#include "game/flow/PlainPayout.h"
#include "tests/game/flow/FlowRig.h"

namespace flow_test {
namespace {

class GameManagerRunTest : public FlowRig {
protected:
    // The first drag: the hand moves away from where it was put.
    void Drag() {
        Transform& hand = gm().PlayerController->transform();
        // One unit sideways is enough, since what counts is that the hand is no longer where the
        // load put it.
        hand.SetPosition(hand.position() + vec3(1, 0, 0));
        // The start is detected while a frame runs, so the events and the cleared menu are there
        // after this step.
        world.Frame(kFrame);
    }
};

struct StartCase {
    bool bonus;
    // The progression path. A bonus level has its own prefix but keeps the number of the regular
    // level.
    const char* path;
    const char* event;
    const char* parameter;
};

class LevelStartTest : public GameManagerRunTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelStartTest, TheFirstDragReportsTheStartAndClearsTheMenu) {
    const StartCase c = GetParam();
    prefs::Level.Set(3);
    // Must be set before the load, which uses up the flag when it picks the level.
    GameConstants::bonusLevel = c.bonus;
    GameManager& m = LoadGameplay();
    EXPECT_TRUE(Progressions("start").empty());
    Drag();

    const auto starts = Progressions("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["path1"], c.path);
    const auto logged = LoggedEvents(c.event);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["params"][c.parameter], 3);
    // The event of the other kind must be absent, so a start is not counted as both regular and
    // bonus.
    EXPECT_TRUE(LoggedEvents(c.bonus ? "Level_Start" : "Bonus_Start").empty());

    for (const auto* obj : {&m.button_Store, &m.button_Name, &m.button_dailyReward, &m.ui_swipe, &m.ui_coin,
                            &m.ui_settingButton, &m.ui_SettingPanel, &m.ui_magnetButton, &m.ui_IncreaseScore,
                            &m.ui_IncreaseSpeed, &m.ui_Shield})
        EXPECT_FALSE(Shown(*obj)) << (*obj)->name();
    // The load left the distance at 6; the start of the run brings the camera in to 2.
    EXPECT_FLOAT_EQ(m.mainCam->GetComponent<Game::orb_advancedCamFollow>()->minDistance, 2);
    // Each start is counted towards the bonus offer: the count is 1 after a fresh load and 2 after
    // this first drag.
    EXPECT_EQ(m.checkBonusLevel, 2);
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LevelStartTest,
                         ::testing::Values(StartCase{false, "Level 3", "Level_Start", "Level"},
                                           StartCase{true, "Bonus_Level 3", "Bonus_Start", "Bonus_Level"}));

TEST_F(GameManagerRunTest, TheSceneControllerFindsTheMediationManagerOnTheBootAdsObject) {
    engine::GameObject& ads = world.CreateGameObject("AdsManager");
    Game::MaxAdsManager& manager = ads.AddComponent<Game::MaxAdsManager>();
    // Stored in the shared data before the load, because the controller looks there for the object
    // and its manager.
    Game::Data::Instance().AdsManager = ads;
    LoadGameplay();
    EXPECT_EQ(gm().AdsManager.get(), &ads);
    EXPECT_EQ(gm().MaxAds.get(), &manager);
}

TEST_F(GameManagerRunTest, WithoutTheAnalyticsPlatformOnlyTheProgressionGoesOut) {
    // Holds back the logged and design events but not the progression. The coin ledger further
    // down is kept in this state too.
    Game::Data::Instance().firebaseLoaded = false;
    LoadGameplay();
    Drag();
    EXPECT_EQ(Progressions("start").size(), 1u);
    EXPECT_TRUE(Records("event").empty());
}

class LevelFailTest : public GameManagerRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelFailTest, AFailShowsTheFailScreenStoresTheRetryAndReportsTheRegularPath) {
    const bool bonus = GetParam();
    prefs::Level.Set(6);
    GameConstants::bonusLevel = bonus;
    // Clips are silent with sound off, so the fail clip counted below depends on this.
    GameConstants::Sound = true;
    GameManager& m = LoadGameplay();
    Drag();
    m.LevelFail();

    EXPECT_TRUE(Shown(m.ui_levelFail));
    // The retry key holds the level index and not the number shown: level 6 is index 5. A bonus
    // level stores the regular index as well.
    EXPECT_EQ(prefs::Restart.Get(), 5);
    const auto fails = Progressions("fail");
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0]["path1"], "Level 6") << "also for a bonus level";
    // A completed level carries the score as its second path; a fail has none.
    EXPECT_FALSE(fails[0].contains("path2"));
    const auto& played = Haptics::state().played();
    ASSERT_FALSE(played.empty());
    // The last pattern is compared because the run may have played others before the fail.
    EXPECT_EQ(played.back().pattern, HapticPattern::Failure);
    EXPECT_EQ(audio().Count(AudioEventKind::Play, levelFail->name()), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LevelFailTest, ::testing::Bool());

TEST_F(GameManagerRunTest, AReviveAsksForAnAdAndGrantsNothingWithoutOne) {
    GameManager& m = LoadGameplay();
    Drag();
    m.LevelFail();
    // Raises the revive flag and closes the fail screen, then waits for an ad. The reward itself
    // is the work of ReviveLevel, tested next.
    m.Revive();
    EXPECT_TRUE(GameConstants::revive);
    EXPECT_FALSE(Shown(m.ui_levelFail));
    StepFor(2);
    EXPECT_TRUE(LoggedEvents("Level_Revive").empty()) << "no ad, no reward";
}

TEST_F(GameManagerRunTest, TheReviveRewardReportsAndPutsTheRunBackOnTheTrack) {
    prefs::Level.Set(7);
    GameManager& m = LoadGameplay();
    Drag();
    m.LevelFail();
    // The three values are set to the opposite of what the reward must leave, so the checks below
    // cannot pass on leftovers.
    GameConstants::IsPlayerMoving = false;
    GameConstants::revive = true;
    GameConstants::magnetRecieved = true;
    // Called directly in place of a watched ad.
    m.ReviveLevel();

    EXPECT_FALSE(GameConstants::revive);
    EXPECT_FALSE(GameConstants::magnetRecieved);
    const auto logged = LoggedEvents("Level_Revive");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["params"]["Level"], 7);
    // No blank after the colon, unlike the other design events.
    const auto design = DesignEvents("Level_Revive:Level");
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0]["value"], 7.0);
    EXPECT_TRUE(DesignEvents("Level_Revive: Level").empty());
    // The chain's revive routine runs on the controller and restarts the run a second later.
    StepFor(1.1f);
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
}

struct TutorialCase {
    int coins;
    int canShowTutorial;
    int storeTutorialAfter;
    int canShowTutorialAfter;
};

class LevelCompleteTest : public GameManagerRunTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(LevelCompleteTest, StoresTheNextLevelAndTheTutorialFlagsThenLeavesForTheHub) {
    const TutorialCase c = GetParam();
    prefs::Level.Set(4);
    // Gives the win a retry key to remove.
    prefs::Restart.Set(3);
    GameManager& m = LoadGameplay();
    // Written after the load, so nothing done while loading can change the balance the win will
    // see.
    prefs::Coins.Set(c.coins);
    prefs::CanShowTutorial.Set(c.canShowTutorial);
    SnakeController::m_cash = 40;
    m.LevelComplete();

    EXPECT_EQ(prefs::Level.Get(), 5);
    EXPECT_EQ(prefs::StoreTutorial.Get(), c.storeTutorialAfter);
    EXPECT_EQ(prefs::CanShowTutorial.Get(), c.canShowTutorialAfter);
    EXPECT_FALSE(PlayerPrefs::HasKey("Restart"));
    // The win puts the level cash back to its starting value of 1, so the 40 does not reach the
    // next run.
    EXPECT_EQ(SnakeController::m_cash, 1);
    const auto completes = Progressions("complete");
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(completes[0]["path1"], "Level 4");
    // The score in the path is the coin balance, not the 40 of level cash.
    EXPECT_EQ(completes[0]["path2"], "Score " + std::to_string(c.coins));
    world.Frame(kFrame);
    EXPECT_EQ(activeScene(), 4);
}

// The hint is stored when the balance is above 2500 and CanShowTutorial is set, and storing it
// uses up that key. With 3000 coins the keys go from 1 to stored 1 and allowed 0, while 2500 or
// 100 leaves the permission at 1 for a later win.
INSTANTIATE_TEST_SUITE_P(Tutorial, LevelCompleteTest,
                         ::testing::Values(TutorialCase{3000, 1, 1, 0},
                                           // exactly the price is not enough
                                           TutorialCase{2500, 1, 0, 1}, TutorialCase{3000, 0, 0, 0},
                                           TutorialCase{100, 1, 0, 1}));

TEST_F(GameManagerRunTest, ABonusLevelCompletesUnderItsBonusPath) {
    prefs::Level.Set(9);
    GameConstants::bonusLevel = true;
    GameManager& m = LoadGameplay();
    m.LevelComplete();
    const auto completes = Progressions("complete");
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(completes[0]["path1"], "Bonus_Level 9");
    // The level rises for a bonus level too, but no regular level is skipped. Level 9 stood for
    // index 9 - 1 - 0 = 8, and level 10 with one bonus played gives 10 - 1 - 1 = 8 again.
    EXPECT_EQ(prefs::Level.Get(), 10);
}

TEST_F(GameManagerRunTest, ARestartClearsTheRunAndGoesThroughTheRestartLoader) {
    GameManager& m = LoadGameplay();
    // The leftovers of a run, which would carry into the next one because these are statics and
    // not part of the scene.
    GameConstants::revive = true;
    GameConstants::magnetRecieved = true;
    SnakeController::m_cash = 25;
    m.Restart();
    EXPECT_FALSE(GameConstants::revive);
    EXPECT_FALSE(GameConstants::magnetRecieved);
    EXPECT_EQ(SnakeController::m_cash, 1);
    world.Frame(kFrame);
    EXPECT_EQ(activeScene(), 3);
}

TEST_F(GameManagerRunTest, TheWinScreenOpensAdvancesTheLevelAndFramesTheCameraTarget) {
    prefs::Level.Set(4);
    GameManager& m = LoadGameplay();
    Drag();
    m.ScoreMultiplier();

    EXPECT_TRUE(Shown(m.ui_winMultiplier));
    EXPECT_FALSE(Shown(m.button_dailyReward));
    // The level is stored as the screen opens, not when it is left. The events below must still
    // name the level just played, 4 and not 5.
    EXPECT_EQ(prefs::Level.Get(), 5);
    const auto logged = LoggedEvents("Level_End");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["params"]["Level"], 4);
    // Level 4 is the star player's level.
    ASSERT_EQ(LoggedEvents("Star_Player").size(), 1u);
    EXPECT_EQ(LoggedEvents("Star_Player")[0]["params"]["Level"], 4);
    ASSERT_EQ(DesignEvents("Star_Player: Level").size(), 1u);
    EXPECT_EQ(DesignEvents("Star_Player: Level")[0]["value"], 4.0);

    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    EXPECT_TRUE(Shown(m.ui_swipe));
    EXPECT_TRUE(Shown(m.ui_coin));
    // The hand is back at its start position, undoing the unit moved by Drag.
    EXPECT_EQ(m.PlayerController->transform().position(), m.startV);
    EXPECT_TRUE(m.Snake->activeSelf());
}

TEST_F(GameManagerRunTest, OnlyLevelFourIsReportedAsTheStarPlayersLevel) {
    prefs::Level.Set(5);
    GameManager& m = LoadGameplay();
    // Called without the win screen, as the star report is made in this step.
    m.OnLevelCompleted();
    EXPECT_TRUE(LoggedEvents("Star_Player").empty());
    EXPECT_TRUE(DesignEvents("Star_Player: Level").empty());
}

struct CadenceCase {
    int level;
    int levelPerAd;
    int interstitials;
};

class InterstitialCadenceTest : public GameManagerRunTest, public ::testing::WithParamInterface<CadenceCase> {};

// Leaving the win sequence shows an interstitial when the level is a multiple of the cadence; a
// cadence of 0 shows none (and divides by nothing).
TEST_P(InterstitialCadenceTest, FollowsTheWinWhenTheLevelIsAMultipleOfTheCadence) {
    const CadenceCase c = GetParam();
    prefs::Level.Set(c.level);
    LoadGameplay();
    // An empty hub keeps the scene change from leading to a new gameplay load, whose ad requests
    // would be counted too.
    world.scenes().Register(Game::SceneIndex::kIdleHub, "IdleHub", [](World&) {});
    GameConstants::LevelPerAd = c.levelPerAd;
    Drag();
    // The load may already have asked for ads, so the test compares with this count instead of
    // expecting a total.
    const int before = adRecorder.requests().interstitials;
    gm().ScoreMultiplier();
    // 1.9 s and then 2.1 s lie on either side of the 2 s after which the win sequence is left.
    StepFor(1.9f);
    EXPECT_EQ(adRecorder.requests().interstitials, before) << "not before the win sequence is left";
    StepFor(0.2f);
    EXPECT_EQ(adRecorder.requests().interstitials - before, c.interstitials);
}

// The level played decides, not the one stored by the win. Level 2 with cadence 2 shows an ad
// although 3 is stored by then, and level 3 with cadence 2 shows none although 4 is stored. The
// last row guards the remainder against a cadence of 0.
INSTANTIATE_TEST_SUITE_P(Cadences, InterstitialCadenceTest,
                         ::testing::Values(CadenceCase{2, 1, 1}, CadenceCase{2, 2, 1}, CadenceCase{3, 2, 0},
                                           CadenceCase{6, 3, 1}, CadenceCase{4, 3, 0}, CadenceCase{2, 0, 0}));

struct PayoutCase {
    int cash;
    // What reaches the balance. Negative cash pays 0 and takes nothing away.
    int paid;
};

class PlainPayoutTest : public GameManagerRunTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(PlainPayoutTest, PaysTheLevelCashThenLeavesTheWinSequence) {
    const PayoutCase c = GetParam();
    prefs::Level.Set(2);
    LoadGameplay();
    // The idle hub leads straight back to a fresh gameplay scene; an empty one keeps the switch in sight.
    world.scenes().Register(Game::SceneIndex::kIdleHub, "IdleHub", [](World&) {});
    EXPECT_FALSE(Shown(gm().ui_winMultiplier));
    // Longer than the 2 s of a whole win sequence, so a screen left running by the load would have
    // paid or changed the scene by now.
    StepFor(2.5f);
    EXPECT_EQ(prefs::Coins.Get(), 100) << "the screen closed by the level menu pays nothing";
    EXPECT_EQ(activeScene(), kGameplayScene);
    Drag();
    SnakeController::m_cash = c.cash;
    gm().ScoreMultiplier();

    // The checks at 1.6, 1.8 and 2.1 s bracket the payout at 1.7 s and the scene change at 2 s, so
    // a change to either delay shows up here.
    StepFor(1.6f);
    EXPECT_EQ(prefs::Coins.Get(), 100) << "paid 1.7 s after opening";
    StepFor(0.2f);
    EXPECT_EQ(prefs::Coins.Get(), 100 + c.paid);
    EXPECT_EQ(CoinText(), std::to_string(100 + c.paid));
    EXPECT_EQ(activeScene(), kGameplayScene);
    StepFor(0.3f);
    EXPECT_EQ(activeScene(), 4) << "left for the hub 2 s after opening";
    EXPECT_EQ(prefs::Level.Get(), 3);
    const auto completes = Progressions("complete");
    ASSERT_EQ(completes.size(), 1u);
    // The level is reported complete after the payout, so 57 in cash gives "Score 157" and not
    // "Score 100".
    EXPECT_EQ(completes[0]["path2"], "Score " + std::to_string(100 + c.paid));
}

// The run ends on the win screen before its coins have flown (a kill leaves the store as it is
// here; a quit or a scene change drops the screen's routine): the next start pays them, once.
TEST_P(PlainPayoutTest, ARunEndedBeforeThePayoutIsPaidAtTheNextStart) {
    const PayoutCase c = GetParam();
    prefs::Level.Set(2);
    LoadGameplay();
    StepFor(2.5f);
    Drag();
    SnakeController::m_cash = c.cash;
    gm().ScoreMultiplier();
    // Stops between the opening of the screen and the payout at 1.7 s: the next level and the debt
    // are stored, the coins are not yet added.
    StepFor(1.0f);
    EXPECT_EQ(prefs::Level.Get(), 3);
    EXPECT_EQ(prefs::OwedCoins.Get(), c.paid) << "stored with the level it pays for";
    EXPECT_EQ(prefs::Coins.Get(), 100);

    // This load takes the place of the next start, dropping the screen's routine before it can
    // pay.
    LoadGameplay();
    EXPECT_EQ(prefs::Coins.Get(), 100 + c.paid);
    EXPECT_EQ(CoinText(), std::to_string(100 + c.paid));
    // The key must go once it is paid, or the following load would add the same coins again.
    EXPECT_FALSE(PlayerPrefs::HasKey(prefs::OwedCoins.key));
    StepFor(3.0f);
    LoadGameplay();
    EXPECT_EQ(prefs::Coins.Get(), 100 + c.paid) << "paid once";
}

TEST_P(PlainPayoutTest, APaidWinOwesNothing) {
    const PayoutCase c = GetParam();
    LoadGameplay();
    StepFor(2.5f);
    Drag();
    SnakeController::m_cash = c.cash;
    gm().ScoreMultiplier();
    // After the payout at 1.7 s but before the scene is left at 2 s, so the debt is seen to be
    // cleared by the payout itself.
    StepFor(1.8f);
    EXPECT_EQ(prefs::Coins.Get(), 100 + c.paid);
    EXPECT_FALSE(PlayerPrefs::HasKey(prefs::OwedCoins.key));
}

INSTANTIATE_TEST_SUITE_P(Cash, PlainPayoutTest,
                         ::testing::Values(PayoutCase{57, 57}, PayoutCase{0, 0}, PayoutCase{-12, 0}));

TEST_F(GameManagerRunTest, TheFinishSequenceResumesThroughTheNamedTimer) {
    GameManager& m = LoadGameplay();
    // The method is given by name as text, so renaming it means changing this string and the other
    // places that schedule it.
    m.Invoke("StartFinishing", 0.5f);
    StepFor(0.4f);
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    StepFor(0.2f);
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
}

// --- coins and speed

struct ScoreShowCase {
    int coins;
    const char* text;
};

// Needs no scene, because ScoreShow is static and works from its argument alone.
class ScoreShowTest : public ::testing::TestWithParam<ScoreShowCase> {};

TEST_P(ScoreShowTest, WritesTheShortCoinFormat) {
    EXPECT_EQ(GameManager::ScoreShow(GetParam().coins), GetParam().text);
}

// The short form starts at 999, not 1000, and 999999 already counts as a million. One decimal is
// cut off, not rounded, and a zero decimal is dropped: 1299 gives 1.2k, 1050 gives 1k and 999
// gives 0.9k. Negative amounts are written out in full.
INSTANTIATE_TEST_SUITE_P(Examples, ScoreShowTest,
                         ::testing::Values(ScoreShowCase{0, "0"}, ScoreShowCase{998, "998"},
                                           ScoreShowCase{999, "0.9k"}, ScoreShowCase{1000, "1k"},
                                           ScoreShowCase{1050, "1k"}, ScoreShowCase{1299, "1.2k"},
                                           ScoreShowCase{15000, "15k"}, ScoreShowCase{998999, "998.9k"},
                                           ScoreShowCase{999999, "0.9M"}, ScoreShowCase{2000000, "2M"},
                                           ScoreShowCase{-50, "-50"}));

TEST_F(GameManagerRunTest, UpdateCoinsAddsShowsAndStoresTheBalance) {
    GameManager& m = LoadGameplay();
    m.UpdateCoins(-30, Game::CoinReason::Boost);
    EXPECT_EQ(prefs::Coins.Get(), 70);
    EXPECT_EQ(CoinText(), "70");
    // The balance changes within the call, with no time stepped: 70 + 1230 = 1300, shown as 1.3k.
    m.AnimateCash(1230, Game::CoinReason::Win);
    EXPECT_EQ(prefs::Coins.Get(), 1300);
    EXPECT_EQ(CoinText(), "1.3k");
    // No lower bound: the callers check the balance first.
    m.UpdateCoins(-1400, Game::CoinReason::Boost);
    EXPECT_EQ(prefs::Coins.Get(), -100);
}

// The ledger: one line per change, with the change, its reason and the balance after it.
TEST_F(GameManagerRunTest, EveryCoinChangeIsLedgeredWithItsReasonAndTheBalanceAfterIt) {
    // The ledger is no reported event: it is kept whether or not the platform is usable.
    Game::Data::Instance().firebaseLoaded = false;
    // What an earlier run owed is paid as the scene loads, and ledgered as such.
    prefs::OwedCoins.Set(70);
    GameManager& m = LoadGameplay();
    // One line, for the owed coins: the starting balance of 100 is written without a line of its
    // own, and 100 + 70 gives the 170 below.
    ASSERT_EQ(Records("coins").size(), 1u);
    EXPECT_EQ(Records("coins")[0]["change"], 70);
    EXPECT_EQ(Records("coins")[0]["reason"], "owed");
    EXPECT_EQ(Records("coins")[0]["balance"], 170);
    // The owed payment is already in the ledger, so the new lines are found by their offset from
    // here.
    const std::size_t before = Records("coins").size();
    m.UpdateCoins(-30, Game::CoinReason::Boost);
    m.UpdateCoins(0, Game::CoinReason::Owed);  // no change, no line
    m.AnimateCash(45, Game::CoinReason::Sell);
    m.UpdateCoins(12, Game::CoinReason::Daily);
    m.UpdateCoins(500, Game::CoinReason::Win);
    m.UpdateCoins(7, Game::CoinReason::Owed);

    const auto lines = Records("coins");
    // Six calls but five lines, since the change of 0 leaves none.
    ASSERT_EQ(lines.size(), before + 5);
    // Each balance is the one before it plus the change, starting from 170: 140, 185, 197, 697,
    // 704.
    const struct {
        int change;
        const char* reason;
        int balance;
    } expected[] = {{-30, "boost", 140}, {45, "sell", 185}, {12, "daily", 197}, {500, "win", 697}, {7, "owed", 704}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const services::Record& line = lines[before + i];
        EXPECT_EQ(line["change"], expected[i].change) << i;
        EXPECT_EQ(line["reason"], expected[i].reason) << i;
        EXPECT_EQ(line["balance"], expected[i].balance) << i;
    }
}

TEST_F(GameManagerRunTest, ABalanceAtTheIntegerLimitStaysThereInsteadOfWrapping) {
    GameManager& m = LoadGameplay();
    prefs::Coins.Set(INT_MAX - 5);
    // Five coins below the limit, a gain of 100 adds just 5, and that 5 is what the ledger
    // records.
    m.UpdateCoins(100, Game::CoinReason::Win);
    EXPECT_EQ(prefs::Coins.Get(), INT_MAX);
    prefs::Coins.Set(INT_MIN + 5);
    m.UpdateCoins(-100, Game::CoinReason::Boost);
    EXPECT_EQ(prefs::Coins.Get(), INT_MIN);

    // The ledger holds what was really added, so its sum still gives the balance.
    const auto lines = Records("coins");
    // The lines are read from the end, so any written during the load do not matter.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2]["change"], 5);
    EXPECT_EQ(lines[lines.size() - 2]["balance"], INT_MAX);
    EXPECT_EQ(lines.back()["change"], -5);
    EXPECT_EQ(lines.back()["balance"], INT_MIN);
    // The balance already stands at the lower limit, so the real change is 0.
    m.UpdateCoins(-1, Game::CoinReason::Boost);
    EXPECT_EQ(Records("coins").size(), lines.size()) << "a change that did not happen leaves no line";
}

struct StoredLevelCase {
    int level;
    int bonusPlayed;
    int shown;  // the level the menu shows
};

class StoredLevelExtremesTest : public GameManagerRunTest, public ::testing::WithParamInterface<StoredLevelCase> {};

// Edited or damaged numbers are read within their range: the level arithmetic never overflows,
// and a win never stores a level below 1.
TEST_P(StoredLevelExtremesTest, AreReadWithinTheLevelRange) {
    const StoredLevelCase c = GetParam();
    prefs::Level.Set(c.level);
    prefs::BonuslvlPlayed.Set(c.bonusPlayed);
    GameManager& m = LoadGameplay();
    EXPECT_EQ(m.levelText->text, "LEVEL " + std::to_string(c.shown));
    // With a bonus count at either extreme the computed index fits no level object, so this checks
    // that an existing level is still active.
    EXPECT_GE(ActiveLevelIndex(), 0);
    StepFor(2.5f);
    Drag();
    gm().ScoreMultiplier();
    // In the first row this is kMaxLevel + 1, so kMaxLevel must stay below INT_MAX for the win to
    // have room to count up.
    EXPECT_EQ(prefs::Level.Get(), c.shown + 1);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredLevelExtremesTest,
                         ::testing::Values(StoredLevelCase{INT_MAX, 0, GameManager::kMaxLevel},
                                           StoredLevelCase{INT_MIN, 0, 1}, StoredLevelCase{0, 0, 1},
                                           StoredLevelCase{5, INT_MAX, 5}, StoredLevelCase{5, INT_MIN, 5}));

TEST_F(GameManagerRunTest, MistypedCoinsAreReportedAndKeptBeforeTheDefaultPlays) {
    // Puts a float under a key that is read as an int.
    PlayerPrefs::SetFloat(prefs::Coins.key, 5000.0f);
    LoadGameplay();
    EXPECT_TRUE(Debug::Contains("\"Coins\" holds a float, not an int"));
    // The odd value is moved to a key of its own instead of being lost when the default balance is
    // written.
    EXPECT_EQ(PlayerPrefs::GetFloat("Coins.mistyped", 0), 5000.0f);
    EXPECT_EQ(prefs::Coins.Get(), 100);
}

TEST_F(GameManagerRunTest, BoostPricesAreReadWithinTheirRange) {
    // Below the allowed range; the price is read as 0 when the button is refreshed.
    prefs::SpeedPrice.Set(-500);
    GameManager& m = LoadGameplay();
    m.UpdateBoostButtonUI();
    EXPECT_EQ(m.speedPrice, 0) << "a negative price would pay the buyer";
}

TEST_F(GameManagerRunTest, SetPlayerSpeedSetsBothSpeeds) {
    GameManager& m = LoadGameplay();
    // One call must write both fields, so that neither keeps an older speed.
    m.SetPlayerSpeed(23.5f);
    EXPECT_FLOAT_EQ(m.PlayerMovement->playerSpeed, 23.5f);
    EXPECT_FLOAT_EQ(m.PlayerMovement->bodySpeed, 23.5f);
}

TEST_F(GameManagerRunTest, TheFirstControllerStaysTheSharedOneWhileItLives) {
    GameManager& first = LoadGameplay();
    GameObject& extra = world.CreateGameObject("SecondManager");
    extra.SetActive(false);
    extra.AddComponent<GameManager>();
    // Switched on last, so the second controller becomes active while the first still holds the
    // shared place, and it must not take that over.
    extra.SetActive(true);
    EXPECT_EQ(GameManager::inst.get(), &first);
}

}  // namespace
}  // namespace flow_test
