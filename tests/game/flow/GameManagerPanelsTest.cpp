/*
 * Drives the controller's settings, panels, exit dialog and ad wrappers by calling their methods
 * directly, then reads which objects show and what was asked of the recording ad facade. A setting
 * lives in two places, the preference store and the running statics, and RestartApp resets just
 * the statics so that the next LoadGameplay shows what the store brings back. Panels opened over
 * the level menu hide the MREC, and closing some of them asks for it again if the ad rules allow.
 * Tests that count ad requests clear the recorder after the load, which makes requests of its own.
 */
#include "engine/platform/Haptics.h"
#include "tests/support/RecordingAdFacade.h"
#include "game/flow/FailLevel.h"
#include "tests/game/flow/FlowRig.h"

namespace flow_test {
namespace {

using Game::AdFacade;
using testing_support::RecordingAdFacade;

// The cast is unchecked, so this needs a RecordingAdFacade to be the current facade when it is
// called.
RecordingAdFacade& Ads() { return static_cast<RecordingAdFacade&>(AdFacade::Current()); }

// Which of a setting's two icons shows.
bool ShowsOn(const Ref<GameObject>& icons) {
    const bool on = icons->transform().Find("On")->gameObject().activeSelf();
    // Both icons on, or both off, would make the returned value meaningless. EXPECT is used
    // because a fatal ASSERT cannot stand in a function that returns a value.
    EXPECT_NE(on, icons->transform().Find("Off")->gameObject().activeSelf()) << "exactly one icon shows";
    return on;
}

class GameManagerPanelsTest : public FlowRig {
protected:
    // The level menu of a level past the first, where the MREC belongs, with the ad SDK up.
    GameManager& MenuWithAds() {
        prefs::Level.Set(3);
        // Set before the load, so the level menu comes up with the SDK already started.
        GameConstants::isMaxInitialized = true;
        GameManager& m = LoadGameplay();
        // Drops the requests made by the load itself, so the counts in a test start from zero.
        Ads().Clear();
        return m;
    }
    // Simulates the app ending and starting again: the statics and the haptics switch go back
    // to their start values, the preference store stays.
    void RestartApp() {
        GameConstants::ResetStatics();
        Haptics::SetHapticsEnabled(true);
    }
};

TEST_F(GameManagerPanelsTest, AFreshInstallHasEverySettingOnAndPlaysTheMusic) {
    // No preference is written first, so these are the defaults of an empty store.
    GameManager& m = LoadGameplay();
    EXPECT_TRUE(GameConstants::Haptic);
    EXPECT_TRUE(GameConstants::Sound);
    EXPECT_TRUE(GameConstants::Music);
    EXPECT_TRUE(Haptics::HapticsEnabled());
    EXPECT_TRUE(ShowsOn(m.hapticImage));
    EXPECT_TRUE(ShowsOn(m.soundImage));
    EXPECT_TRUE(ShowsOn(m.musicImage));
    EXPECT_TRUE(sound->MusicSource->isPlaying());
    EXPECT_EQ(sound->MusicSource->clip, music);
}

TEST_F(GameManagerPanelsTest, HapticsTurnedOffStayOffAfterARestart) {
    GameManager& first = LoadGameplay();
    first.ToggleHaptic();
    EXPECT_EQ(prefs::Haptic.Get(), 0);
    EXPECT_FALSE(ShowsOn(first.hapticImage));
    // Taken while the first controller lives. The plain reference must not be used after the next
    // load, but this one can be tested for whether its object is gone.
    const Ref<GameManager> firstRef = first;

    RestartApp();
    GameManager& second = LoadGameplay();
    // If the old controller were still there, the settings below could come from its memory
    // instead of the store.
    ASSERT_FALSE(firstRef) << "a fresh controller";
    EXPECT_FALSE(GameConstants::Haptic);
    EXPECT_FALSE(ShowsOn(second.hapticImage));
    // Forgets earlier patterns, so the count below covers just the two calls that follow.
    Haptics::state().ClearPlayed();
    Haptics::Play(HapticPattern::MediumImpact);
    Haptics::Play(HapticPattern::Failure);
    EXPECT_EQ(Haptics::state().playedCount(), 0);

    // One toggle from the restored state must turn haptics on again, which shows that the stored
    // value and the switch agree after the restart.
    second.ToggleHaptic();
    EXPECT_EQ(prefs::Haptic.Get(), 1);
    EXPECT_TRUE(ShowsOn(second.hapticImage));
    Haptics::Play(HapticPattern::MediumImpact);
    EXPECT_EQ(Haptics::state().playedCount(), 1);
}

TEST_F(GameManagerPanelsTest, SoundAndMusicOffAreRestoredAfterARestart) {
    GameManager& first = LoadGameplay();
    first.ToggleSound();
    first.ToggleMusic();
    EXPECT_EQ(prefs::Sound.Get(), 0);
    EXPECT_EQ(prefs::Music.Get(), 0);

    RestartApp();
    // Stopped by hand, so music found playing afterwards could have been started by nothing but
    // the second load.
    sound->MusicSource->Stop();
    GameManager& second = LoadGameplay();
    EXPECT_FALSE(GameConstants::Sound);
    EXPECT_FALSE(GameConstants::Music);
    EXPECT_FALSE(ShowsOn(second.soundImage));
    EXPECT_FALSE(ShowsOn(second.musicImage));
    EXPECT_FALSE(sound->MusicSource->isPlaying());
}

TEST_F(GameManagerPanelsTest, MusicToggledOffAndOnStartsAgainFromItsBeginning) {
    GameManager& m = LoadGameplay();
    StepFor(0.5f);
    // The position must have moved well past zero first, or the check for zero at the end would
    // prove nothing.
    ASSERT_GT(sound->MusicSource->time(), 0.3f);

    m.ToggleMusic();
    EXPECT_FALSE(GameConstants::Music);
    EXPECT_FALSE(sound->MusicSource->isPlaying());
    EXPECT_FALSE(ShowsOn(m.musicImage));

    m.ToggleMusic();
    EXPECT_TRUE(GameConstants::Music);
    EXPECT_EQ(prefs::Music.Get(), 1);
    EXPECT_TRUE(ShowsOn(m.musicImage));
    EXPECT_TRUE(sound->MusicSource->isPlaying());
    EXPECT_EQ(sound->MusicSource->clip, music);
    // Still exactly zero because no frame has run since the toggle. Resumed music would stand near
    // 0.5 s.
    EXPECT_FLOAT_EQ(sound->MusicSource->time(), 0.0f);
}

TEST_F(GameManagerPanelsTest, WithSoundOffClipsAreSilentWhileTheMusicPlaysOn) {
    GameManager& m = LoadGameplay();
    m.ToggleSound();
    EXPECT_FALSE(ShowsOn(m.soundImage));
    // PlayClip takes the address of the static clip slot, not the clip itself.
    GameManager::PlayClip(&GameManager::s_buttonClick);
    m.StartLeaderBoard();
    // The same frame is stepped in the check with sound on below, so a count of zero here does not
    // come from reading too early.
    world.Frame(kFrame);
    EXPECT_EQ(audio().Count(AudioEventKind::Play, buttonClick->name()), 0);
    EXPECT_EQ(audio().Count(AudioEventKind::Play, levelComplete->name()), 0);
    EXPECT_TRUE(sound->MusicSource->isPlaying());

    m.ToggleSound();
    m.StartLeaderBoard();
    world.Frame(kFrame);
    // One and not two: the clip asked for while sound was off is dropped, not played late.
    EXPECT_EQ(audio().Count(AudioEventKind::Play, levelComplete->name()), 1);
}

// --- the MREC of the level menu

struct MrecCase {
    // Becomes the suffix of the test name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    bool adsRemoved;
    bool maxInitialized;
    // Just the value 1 allows the MREC; 2 counts as off in the table below.
    int mrecSetting;
    int expectedShows;
};

class MrecRulesTest : public GameManagerPanelsTest, public ::testing::WithParamInterface<MrecCase> {};

TEST_P(MrecRulesTest, ClosingTheSettingsShowsTheMrecOnlyWhenEveryRuleAllows) {
    const MrecCase& c = GetParam();
    GameManager& m = LoadGameplay();
    // The fail screen asks for an interstitial of its own when it shows: only the controller's is counted.
    m.ui_levelFail->GetComponent<Game::FailLevel>()->SetEnabled(false);
    // The rules are set after the load and the recorder is cleared after them, so the count
    // reflects the closing of the panel and not the load.
    GameConstants::Instance().AdsRemoved = c.adsRemoved;
    GameConstants::isMaxInitialized = c.maxInitialized;
    prefs::Mrec_Ad.Set(c.mrecSetting);
    Ads().Clear();

    // One method both opens and closes the panel, and showingSettings tells which comes next.
    m.SettingButtonClicked();
    EXPECT_TRUE(Shown(m.ui_SettingPanel));
    EXPECT_TRUE(m.showingSettings);
    m.SettingButtonClicked();
    EXPECT_FALSE(Shown(m.ui_SettingPanel));
    EXPECT_FALSE(m.showingSettings);
    EXPECT_TRUE(Shown(m.button_dailyReward));
    EXPECT_EQ(Ads().requests().mrecShows, c.expectedShows);
}

// The first row satisfies all the rules, and each other row breaks one of them, so a failure
// points at a single rule.
INSTANTIATE_TEST_SUITE_P(Rules, MrecRulesTest,
                         ::testing::Values(MrecCase{"Allowed", false, true, 1, 1},
                                           MrecCase{"SettingOff", false, true, 0, 0},
                                           MrecCase{"SettingOtherThanOne", false, true, 2, 0},
                                           MrecCase{"AdsRemoved", true, true, 1, 0},
                                           MrecCase{"SdkNotStarted", false, false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerPanelsTest, HidingTheMrecTellsTheSdkOnlyOnceItHasStartedAndAlwaysHidesItsCloseButton) {
    GameManager& m = LoadGameplay();
    Ads().Clear();
    // Switched on by hand, because otherwise a button that was hidden from the start would pass
    // the check.
    m.button_CloseMrec->SetActive(true);
    m.HideMRECAd();
    EXPECT_EQ(Ads().requests().mrecHides, 0);
    EXPECT_FALSE(Shown(m.button_CloseMrec));

    GameConstants::isMaxInitialized = true;
    m.button_CloseMrec->SetActive(true);
    m.HideMRECAd();
    EXPECT_EQ(Ads().requests().mrecHides, 1);
    EXPECT_FALSE(Shown(m.button_CloseMrec));
}

TEST_F(GameManagerPanelsTest, PanelsOverTheMenuHideTheMrecAndClosingTheStoreOrDailyPanelShowsItAgain) {
    GameManager& m = MenuWithAds();
    // Raised here so that HideStore has a tutorial flag to clear.
    m.showTutorial = true;
    m.ShowStore();
    EXPECT_TRUE(Shown(m.ui_Store));
    EXPECT_FALSE(Shown(m.button_Store));
    EXPECT_FALSE(Shown(m.button_dailyReward));
    // The counts run on through the test without being cleared: hides go 1, 2, 3, while shows go
    // 1, 2 and then stay at 2.
    EXPECT_EQ(Ads().requests().mrecHides, 1);
    m.HideStore();
    EXPECT_FALSE(Shown(m.ui_Store));
    EXPECT_TRUE(Shown(m.button_Store));
    EXPECT_TRUE(Shown(m.button_dailyReward));
    EXPECT_FALSE(m.showTutorial);
    EXPECT_EQ(Ads().requests().mrecShows, 1);

    m.ShowDailyRewardPanel();
    EXPECT_TRUE(Shown(m.ui_dailyRewardPanel));
    EXPECT_FALSE(Shown(m.button_dailyReward));
    EXPECT_EQ(Ads().requests().mrecHides, 2);
    m.HideDailyRewardpanel();
    EXPECT_FALSE(Shown(m.ui_dailyRewardPanel));
    EXPECT_TRUE(Shown(m.button_dailyReward));
    EXPECT_EQ(Ads().requests().mrecShows, 2);

    m.OpenDrawPanel();
    EXPECT_TRUE(Shown(m.ui_DrawPanel));
    EXPECT_FALSE(Shown(m.button_Name));
    EXPECT_FALSE(Shown(m.button_dailyReward));
    EXPECT_EQ(Ads().requests().mrecHides, 3);
    m.CloseDrawPanel();
    EXPECT_FALSE(Shown(m.ui_DrawPanel));
    EXPECT_TRUE(Shown(m.button_dailyReward));
    EXPECT_EQ(Ads().requests().mrecShows, 2) << "the naming panel does not bring the MREC back";
}

TEST_F(GameManagerPanelsTest, TheNoInternetPanelBringsTheMrecBackOnlyWithoutTutorialOrBonusOffer) {
    GameManager& m = MenuWithAds();
    m.ShowNoInternetPanel();
    EXPECT_TRUE(Shown(m.ui_NoInternetPanel));
    EXPECT_EQ(Ads().requests().mrecHides, 1);
    // Stands for a bonus offer on screen. Between the two HideNoInternetPanel calls nothing but
    // this flag changes, so it alone accounts for the missing request.
    m.bonusOnce = true;
    m.HideNoInternetPanel();
    EXPECT_FALSE(Shown(m.ui_NoInternetPanel));
    EXPECT_EQ(Ads().requests().mrecShows, 0);
    m.bonusOnce = false;
    m.HideNoInternetPanel();
    EXPECT_EQ(Ads().requests().mrecShows, 1);
}

TEST_F(GameManagerPanelsTest, DismissingTheStoreHintClearsBothTutorialKeys) {
    GameManager& m = LoadGameplay();
    // The hint's state is set up by hand: key stored, hint showing, coin display hidden.
    prefs::StoreTutorial.Set(1);
    m.ui_tutorialSwipe->SetActive(true);
    m.ui_coin->SetActive(false);
    m.HideStoreTutorial();
    EXPECT_FALSE(Shown(m.ui_tutorialSwipe));
    EXPECT_TRUE(Shown(m.ui_coin));
    EXPECT_TRUE(Shown(m.ui_swipe));
    EXPECT_EQ(prefs::StoreTutorial.Get(), 0);
    // Clearing this key as well keeps the hint from returning: a later win stores StoreTutorial
    // again just when CanShowTutorial is set, whatever the balance.
    EXPECT_EQ(prefs::CanShowTutorial.Get(), 0);
}

// --- the exit panel

TEST_F(GameManagerPanelsTest, StayingReportsNotExitedAndSetsTheRunGoing) {
    GameManager& m = LoadGameplay();
    const float startZ = m.Snake->transform().position().z;
    m.ShowExitPanel();
    EXPECT_TRUE(Shown(m.ui_exitPanel));
    EXPECT_FALSE(Shown(m.button_dailyReward));

    // Staying starts the run by itself, without a first drag, and reports the choice at the same
    // time.
    m.HideExitPanel();
    EXPECT_FALSE(Shown(m.ui_exitPanel));
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
    const auto logged = LoggedEvents("Game_Exit");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["params"]["Exit"], "Not Exited");
    EXPECT_EQ(DesignEvents("Game_Exit: Exit: Not Exited").size(), 1u);
    EXPECT_TRUE(DesignEvents("Game_Exit: Exit: Exited").empty());
    StepFor(0.2f);
    EXPECT_GT(m.Snake->transform().position().z, startZ) << "the hand moves on";
    EXPECT_FALSE(Application::state().quitRequested());
}

TEST_F(GameManagerPanelsTest, LeavingReportsExitedAndQuits) {
    GameManager& m = LoadGameplay();
    m.ShowExitPanel();
    m.CloseApp();
    const auto logged = LoggedEvents("Game_Exit");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["params"]["Exit"], "Exited");
    EXPECT_EQ(DesignEvents("Game_Exit: Exit: Exited").size(), 1u);
    // The request to quit is recorded in the application state, so the test can go on after it.
    EXPECT_TRUE(Application::state().quitRequested());
}

// --- the fail ad and the better-donut offer

struct FailAdCase {
    const char* name;
    bool adsRemoved;
    bool interstitialReady;
    // True means the fail screen opens and the fail is reported within the call. False means an
    // interstitial is asked for, and neither has happened yet.
    bool failScreenAtOnce;
};

class FailAdTest : public GameManagerPanelsTest, public ::testing::WithParamInterface<FailAdCase> {};

// The two paths exclude each other: where the fail screen comes at once, no interstitial is
// requested, and the reverse.
TEST_P(FailAdTest, GoesToTheFailScreenUnlessAnInterstitialCanBeShown) {
    const FailAdCase& c = GetParam();
    GameManager& m = LoadGameplay();
    // The fail screen asks for an interstitial of its own when it shows: only the controller's is counted.
    m.ui_levelFail->GetComponent<Game::FailLevel>()->SetEnabled(false);
    GameConstants::Instance().AdsRemoved = c.adsRemoved;
    GameConstants::isInterstitialAdReady = c.interstitialReady;
    Ads().Clear();
    m.ShowFailAd();
    EXPECT_EQ(Shown(m.ui_levelFail), c.failScreenAtOnce);
    EXPECT_EQ(Progressions("fail").size(), c.failScreenAtOnce ? 1u : 0u);
    EXPECT_EQ(Ads().requests().interstitials, c.failScreenAtOnce ? 0 : 1);
}

// The first row has an ad ready and still expects none, so removed ads win over a ready
// interstitial.
INSTANTIATE_TEST_SUITE_P(Paths, FailAdTest,
                         ::testing::Values(FailAdCase{"AdsRemoved", true, true, true},
                                           FailAdCase{"NoInterstitialReady", false, false, true},
                                           FailAdCase{"InterstitialReady", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerPanelsTest, ClosingTheOfferShowsAnInterstitialAndResumesTheFinishHalfASecondLater) {
    GameManager& m = LoadGameplay();
    m.ShowPopupPanel();
    EXPECT_TRUE(Shown(m.ui_popupPanel));
    Ads().Clear();
    // Forced to false so that the true at the end can come from the delayed resume alone.
    GameConstants::IsPlayerMoving = false;

    m.HidePopupPanel();
    EXPECT_FALSE(Shown(m.ui_popupPanel));
    EXPECT_EQ(Ads().requests().interstitials, 1);
    // 0.4 s and then 0.2 s more put the two checks on either side of the 0.5 s delay.
    StepFor(0.4f);
    EXPECT_FALSE(GameConstants::IsPlayerMoving) << "not before 0.5 s";
    StepFor(0.2f);
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
}

// --- the win sequence's screens

TEST_F(GameManagerPanelsTest, TheUnlockPanelReplacesTheWinAndClaimScreens) {
    GameManager& m = LoadGameplay();
    // Opened by hand, without the win sequence, so that ShowUnlockPanel has two screens to close.
    m.ui_winMultiplier->SetActive(true);
    m.ShowClaim();
    EXPECT_TRUE(Shown(m.ui_claimDonut));
    m.ShowUnlockPanel();
    EXPECT_FALSE(Shown(m.ui_winMultiplier));
    EXPECT_FALSE(Shown(m.ui_claimDonut));
    EXPECT_TRUE(Shown(m.ui_unlockShape));
    m.ShowClaim();
    m.HideClaim();
    EXPECT_FALSE(Shown(m.ui_claimDonut));
}

TEST_F(GameManagerPanelsTest, TheSpinnerClosesTheWinScreenAndStoresTheNextLevel) {
    prefs::Level.Set(4);
    GameManager& m = LoadGameplay();
    m.ui_winMultiplier->SetActive(true);
    m.ShowSpinner();
    // The clip count is read after a frame, while the stored level and the stopped run follow from
    // the call itself.
    world.Frame(kFrame);
    EXPECT_FALSE(Shown(m.ui_winMultiplier));
    EXPECT_EQ(prefs::Level.Get(), 5);
    EXPECT_EQ(audio().Count(AudioEventKind::Play, levelComplete->name()), 1);
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
}

// --- the ad wrappers and the level load

TEST_F(GameManagerPanelsTest, TheWrappersAskTheFacadeAndARewardRunsOnlyWhenPaid) {
    GameManager& m = LoadGameplay();
    EXPECT_EQ(Ads().requests().appOpenStarts, 1) << "the level load starts the app-open gating";
    // Just over the 4 s delay. The check asks for at least one banner, not exactly one.
    StepFor(4.1f);
    EXPECT_GE(Ads().requests().banners, 1) << "the banner 4 s after the level load";
    Ads().Clear();

    m.ShowInterstitialAd();
    EXPECT_EQ(Ads().requests().interstitials, 1);
    int rewards = 0;
    // The callback keeps a reference to the local counter, which outlives it because PayReward
    // runs before the test ends.
    m.ShowRewardedAds([&rewards] { ++rewards; });
    EXPECT_EQ(rewards, 0);
    // Stands for the ad being watched to its end. Until then the reward is held back and the
    // counter stays 0.
    ASSERT_TRUE(Ads().PayReward());
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace flow_test
