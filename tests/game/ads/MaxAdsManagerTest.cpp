/*
 * Checks the mediation network's ad manager: start-up, retries, rewards and closes, banner and
 * MREC views, revenue reports and the hand-over to the direct network. InitializeMaxAds starts the
 * SDK, but loads are asked for after ReportInitialized and a Frame; StartMax does all three. A
 * test then answers loads with SucceedLoad or FailLoad, plays the ad with Display, Reward, Hide or
 * FailDisplay, and runs a Frame to deliver the queued events. Results are read from the fake's
 * call log, the analytics and attribution records, and the static GameConstants flags. Tests of
 * the hand-over start the direct network as well, since it serves what the mediation SDK cannot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/core/GameConstants.h"
#include "game/core/PrefKeys.h"
#include "tests/game/ads/AdNetworksTest.h"

namespace {

using Game::GameConstants;
using services::AdFormat;
using services::Record;

class MaxAdsManagerTest : public ads_test::AdNetworksTest {
protected:
    // The rewarded unit loaded and its "loaded" event heard.
    void LoadRewarded() {
        // Needs a pending rewarded load. StartMax leaves one, and so does each rewarded close or
        // failed display, which is why loops can call this once per pass.
        max.SucceedLoad(AdFormat::Rewarded);
        Frame();
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Record& r : sink.OfType("event")) names.push_back(r["name"]);
        return names;
    }
    // Matches the unit as well as the format, so a show with another format's unit is not counted.
    int Shows(AdFormat f) const { return max.log().Count("ShowAd", {services::FormatLabel(f), UnitOf(f)}); }
    static std::string UnitOf(AdFormat f) {
        const services::AdUnitIds u = ads_test::TestUnits();
        // Whatever is neither rewarded nor interstitial gets the app-open unit, so this does not
        // serve banners or MRECs.
        return f == AdFormat::Rewarded ? u.rewarded : f == AdFormat::Interstitial ? u.interstitial : u.appOpen;
    }
};

TEST_F(MaxAdsManagerTest, StartUpGivesTheKeyAndSetsUpEveryFormatOnceInitialised) {
    maxManager().InitializeMaxAds();
    EXPECT_EQ(max.log().Count("SetSdkKey", {"test-key"}), 1);
    EXPECT_EQ(max.log().Count("SetUserId", {"USER_ID"}), 1);
    EXPECT_EQ(max.log().Count("InitializeSdk"), 1);
    // Starting the SDK asks for no ad; the loads wait for its report that it is initialised.
    EXPECT_EQ(max.log().Count("LoadAd"), 0);
    EXPECT_FALSE(GameConstants::isMaxInitialized);

    max.ReportInitialized();
    Frame();
    EXPECT_TRUE(GameConstants::isMaxInitialized);
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        EXPECT_EQ(max.pendingLoads(f), 1) << services::FormatLabel(f);
    EXPECT_EQ(max.viewPosition(AdFormat::Banner), services::AdViewPosition::BottomCenter);
    EXPECT_FLOAT_EQ(max.viewColor(AdFormat::Banner).g, 0.92156863f);
    EXPECT_EQ(max.viewPosition(AdFormat::MRec), services::AdViewPosition::Centered);
    EXPECT_EQ(max.log().Count("StartAdViewAutoRefresh", {"MREC", "mrec-unit"}), 1);
    // Both views have been set up by now, position and colour included, but stay hidden until they
    // are asked for.
    EXPECT_FALSE(max.viewShown(AdFormat::Banner));
    EXPECT_FALSE(max.viewShown(AdFormat::MRec));
}

TEST_F(MaxAdsManagerTest, RewardedLoadFailuresBackOffAndASuccessResetsTheWait) {
    StartMax();
    // The wait doubles with each failure in a row, from 2 s to 64 s at the sixth, and stays at 64
    // s for the seventh.
    for (float expected : {2.f, 4.f, 8.f, 16.f, 32.f, 64.f, 64.f}) {
        max.FailLoad(AdFormat::Rewarded);
        // This counts loads of every format. It measures the rewarded retry because the other
        // formats' first loads are left unanswered and so cause no retries of their own.
        EXPECT_NEAR(SecondsUntilNextLoad(), expected, 0.05f);
        EXPECT_FALSE(GameConstants::isRewardedAdReady);
    }
    LoadRewarded();
    EXPECT_TRUE(GameConstants::isRewardedAdReady);
    // The loaded ad closes and the reload fails: the wait starts over.
    maxManager().ShowRewardedAds([] {});
    // The close asks for the next load, which is the one failed below. A back-off that had not
    // been reset would wait 64 s there instead of 2 s.
    max.Hide(AdFormat::Rewarded);
    Frame();
    max.FailLoad(AdFormat::Rewarded);
    EXPECT_NEAR(SecondsUntilNextLoad(), 2.f, 0.05f);
}

TEST_F(MaxAdsManagerTest, InterstitialLoadFailureKeepsTheReadyFlagAndRetries) {
    StartMax();
    max.SucceedLoad(AdFormat::Interstitial);
    Frame();
    EXPECT_TRUE(GameConstants::isInterstitialAdReady);
    maxManager().ShowInterstitialAd();
    max.Hide(AdFormat::Interstitial);
    Frame();
    EXPECT_EQ(sink.OfType("design").back()["path"], "AdWatched: AdWatched: Interstitial");
    max.FailLoad(AdFormat::Interstitial);  // the one asked for after the close
    EXPECT_NEAR(SecondsUntilNextLoad(), 2.f, 0.05f);
    // Differs from the rewarded flag, which a failed load leaves false: here the flag survives the
    // show, the close and the failed reload.
    EXPECT_TRUE(GameConstants::isInterstitialAdReady);
}

TEST_F(MaxAdsManagerTest, RewardArrivingBeforeTheCloseRunsTheActionOnceAndKeepsTheLevelGoing) {
    StartMax();
    LoadRewarded();
    struct Case {
        const char* name;
        bool revive, magnetAd;
    };
    for (const Case c : {Case{"revive", true, false}, Case{"magnet", false, true}}) {
        SCOPED_TRACE(c.name);
        GameConstants::revive = c.revive;
        GameConstants::magnetAd = c.magnetAd;
        GameConstants::IsPlayerMoving = false;
        int paid = 0;
        // Taken inside the reward action, because the order matters there: revive and magnetAd are
        // already cleared when it runs, while the ready flag stays up until the close is handled.
        bool flagsClearWhenPaid = false;
        maxManager().ShowRewardedAds([&] {
            ++paid;
            flagsClearWhenPaid = !GameConstants::revive && !GameConstants::magnetAd && GameConstants::isRewardedAdReady;
        });
        // Checked before any frame has run, so the show call itself lowers the flag.
        EXPECT_FALSE(GameConstants::canShowAppOpen);
        // All three events are queued before one Frame, so the reward and the close are handled in
        // the same frame, the reward first.
        max.Display(AdFormat::Rewarded);
        max.Reward("coins", 1);
        max.Hide(AdFormat::Rewarded);
        Frame();
        EXPECT_EQ(paid, 1);
        EXPECT_TRUE(flagsClearWhenPaid);
        EXPECT_FALSE(GameConstants::revive);
        EXPECT_FALSE(GameConstants::IsPlayerMoving);  // the close found no magnet ad waiting
        EXPECT_FALSE(GameConstants::isRewardedAdReady);
        EXPECT_TRUE(engine::Debug::Contains("Rewarded user: 1 coins"));
        // Answers the load that the close asked for, so the next case has an ad to show.
        LoadRewarded();
    }
}

TEST_F(MaxAdsManagerTest, ClosingARewardedAdEarlyRunsNoRewardAndUndoesTheWait) {
    StartMax();
    LoadRewarded();
    struct Case {
        const char* name;
        bool revive, magnetAd;
        bool movingAfter;
    };
    // An early close sets the player moving for a magnet ad but not for a revive ad. With both
    // flags up revive wins, and the player stays where he is.
    for (const Case c :
         {Case{"revive", true, false, false}, Case{"magnet", false, true, true}, Case{"both", true, true, false}}) {
        SCOPED_TRACE(c.name);
        GameConstants::revive = c.revive;
        GameConstants::magnetAd = c.magnetAd;
        // Lowered in each pass; otherwise the magnet case would leave it raised for the case after
        // it.
        GameConstants::IsPlayerMoving = false;
        bool paid = false;
        maxManager().ShowRewardedAds([&] { paid = true; });
        max.Display(AdFormat::Rewarded);
        max.Hide(AdFormat::Rewarded);
        Frame();
        EXPECT_FALSE(paid);
        EXPECT_FALSE(GameConstants::revive);
        EXPECT_EQ(GameConstants::IsPlayerMoving, c.movingAfter);
        EXPECT_EQ(max.pendingLoads(AdFormat::Rewarded), 1);
        LoadRewarded();
    }
}

TEST_F(MaxAdsManagerTest, ARewardedAdThatFailsToDisplayLeavesTheFlagsButNeverAStoppedRun) {
    StartMax();
    struct Case {
        const char* name;
        bool revive, magnetAd;
        bool movingAfter;
    };
    // A failed display leaves both flags as they were, whereas an early close clears revive. The
    // player is still set moving for a magnet ad, so the run does not stay stopped.
    for (const Case c : {Case{"revive", true, false, false}, Case{"magnet", false, true, true}}) {
        SCOPED_TRACE(c.name);
        // The first pass answers the load from the start, the second the one asked for after the
        // failed display.
        LoadRewarded();
        GameConstants::revive = c.revive;
        GameConstants::magnetAd = c.magnetAd;
        GameConstants::IsPlayerMoving = false;
        // The action must not run at all; if it does, the test fails on the spot with the case's
        // name from the trace.
        maxManager().ShowRewardedAds([] { ADD_FAILURE() << "an ad that never showed paid"; });
        max.FailDisplay(AdFormat::Rewarded);
        Frame();
        EXPECT_EQ(GameConstants::revive, c.revive);
        EXPECT_EQ(GameConstants::magnetAd, c.magnetAd);
        EXPECT_EQ(GameConstants::IsPlayerMoving, c.movingAfter);
        EXPECT_FALSE(GameConstants::isRewardedAdReady);
        EXPECT_EQ(max.pendingLoads(AdFormat::Rewarded), 1);
    }
}

TEST_F(MaxAdsManagerTest, RequestsTheMediationSdkCannotServeGoToTheDirectNetwork) {
    // Only the direct network is started and loaded; the mediation SDK is left uninitialised.
    StartAdmob();
    auto rewarded = admob.SucceedLoad(AdFormat::Rewarded);
    auto interstitial = admob.SucceedLoad(AdFormat::Interstitial);
    Frame();
    // Not initialised: both requests fall back.
    bool paid = false;
    maxManager().ShowRewardedAds([&] { paid = true; });
    maxManager().ShowInterstitialAd();
    EXPECT_EQ(rewarded->showCount(), 1);
    EXPECT_EQ(interstitial->showCount(), 1);
    EXPECT_TRUE(GameConstants::canShowAppOpen);  // the fallback changes no flag
    // Earning on the direct network's ad runs the action given to the mediation manager, so the
    // action is handed on with the request.
    rewarded->Earn({"coins", 1});
    Frame();
    EXPECT_TRUE(paid);
}

TEST_F(MaxAdsManagerTest, AnInterstitialThatFailsToDisplayIsReplacedByTheDirectOne) {
    StartAdmob();
    // Loaded beforehand, so that the fallback has an ad ready when the mediation one fails.
    auto direct = admob.SucceedLoad(AdFormat::Interstitial);
    StartMax();
    max.SucceedLoad(AdFormat::Interstitial);
    Frame();
    maxManager().ShowInterstitialAd();
    EXPECT_EQ(Shows(AdFormat::Interstitial), 1);
    // The direct ad is held back while the mediation SDK has one of its own; it is shown once the
    // display failure has been delivered.
    EXPECT_EQ(direct->showCount(), 0);
    max.FailDisplay(AdFormat::Interstitial);
    Frame();
    EXPECT_EQ(direct->showCount(), 1);
    EXPECT_EQ(max.pendingLoads(AdFormat::Interstitial), 1);
    EXPECT_EQ(sink.OfType("ad").back()["action"], "failed_show");
}

TEST_F(MaxAdsManagerTest, NoRewardedAdAnywhereClearsReviveOnly) {
    // The SDK is initialised but its rewarded load is unanswered, and the direct network was not
    // started, so neither can serve the request.
    StartMax();
    GameConstants::revive = true;
    GameConstants::magnetAd = true;
    bool paid = false;
    maxManager().ShowRewardedAds([&] { paid = true; });
    Frame();
    EXPECT_FALSE(paid);
    EXPECT_FALSE(GameConstants::revive);
    EXPECT_TRUE(GameConstants::magnetAd);
    EXPECT_EQ(max.log().Count("ShowAd"), 0);
}

TEST_F(MaxAdsManagerTest, RemovedAdsStopInterstitialsButNotRewardedAds) {
    StartMax();
    max.SucceedLoad(AdFormat::Interstitial);
    LoadRewarded();
    // Raised after both ads are loaded, so it is the show call that must look at it; keeping new
    // loads from starting would not be enough.
    GameConstants::Instance().AdsRemoved = true;
    maxManager().ShowInterstitialAd();
    maxManager().ShowRewardedAds([] {});
    EXPECT_EQ(Shows(AdFormat::Interstitial), 0);
    EXPECT_EQ(Shows(AdFormat::Rewarded), 1);
}

TEST_F(MaxAdsManagerTest, MrecShowsOnceAndHidesOnlyWhenShown) {
    StartMax();
    // Hiding before the first show must make no SDK call. The manager keeps track of whether the
    // MREC is up, and so also drops the second show and the second hide.
    maxManager().HideMrec();
    maxManager().ShowMrec();
    maxManager().ShowMrec();
    EXPECT_EQ(max.log().Count("ShowAdView", {"MREC", "mrec-unit"}), 1);
    EXPECT_EQ(max.log().Count("HideAdView"), 0);
    maxManager().HideMrec();
    maxManager().HideMrec();
    EXPECT_EQ(max.log().Count("HideAdView", {"MREC", "mrec-unit"}), 1);
    const std::vector<std::string> names = EventNames();
    // A single event for the whole sequence, although show and hide were each called more than
    // once.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Max_ads"), 1);
}

TEST_F(MaxAdsManagerTest, BannerFollowsRemovedAdsOnlyOnceInitialised) {
    struct Case {
        const char* name;
        bool initialised, adsRemoved;
        int shows, hides;
    };
    // The order matters: the SDK is started by the third case and stays started, so both cases
    // before initialisation come first.
    for (const Case c : {Case{"before start, removed", false, true, 0, 0}, Case{"before start", false, false, 0, 0},
                         Case{"removed", true, true, 0, 1}, Case{"kept", true, false, 1, 0}}) {
        SCOPED_TRACE(c.name);
        GameConstants::Instance().AdsRemoved = c.adsRemoved;
        if (c.initialised && !GameConstants::isMaxInitialized) StartMax();
        // Counted after the possible start, so that its own SDK calls stay out. The log grows over
        // all cases, hence the differences below.
        const int callsBefore = int(max.log().calls().size());
        const int showsBefore = max.log().Count("ShowAdView");
        const int hidesBefore = max.log().Count("HideAdView");
        maxManager().ShowBannerAd();
        EXPECT_EQ(max.log().Count("ShowAdView") - showsBefore, c.shows);
        // With ads removed the banner is told to hide even though it has not been shown yet,
        // unlike the MREC.
        EXPECT_EQ(max.log().Count("HideAdView") - hidesBefore, c.hides);
        if (!c.initialised) {
            EXPECT_EQ(int(max.log().calls().size()), callsBefore);
        }
    }
    // Holds because the last case keeps its ads; the hide from the case before must not stick.
    EXPECT_TRUE(max.viewShown(AdFormat::Banner));
}

// An impression is kept out of analytics when the network's name contains "AdMob", in exactly that
// case, and maxAdmobImpression is 0. Banner and MREC impressions also need firebaseLoaded, which
// the full-screen formats do without. Attribution gets its one record in every case.
TEST_F(MaxAdsManagerTest, PaidImpressionsReachAnalyticsByTheAdMobRuleAndAlwaysAttribution) {
    struct Case {
        const char* name;
        AdFormat format;
        std::string network;
        int maxAdmobImpression;
        bool firebaseLoaded;
        bool analytics;
    };
    const std::vector<Case> cases = {
        {"AdMob, reported", AdFormat::Interstitial, "AdMob", 1, true, true},
        {"AdMob, kept out", AdFormat::Rewarded, "AdMob", 0, true, false},
        {"AdMob inside a longer name, kept out", AdFormat::Rewarded, "Google AdMob Bidding", 0, true, false},
        {"lower-case admob is another network", AdFormat::Rewarded, "admob", 0, true, true},
        {"other network", AdFormat::AppOpen, "Unity Ads", 0, true, true},
        {"full screen without the platform", AdFormat::Interstitial, "Unity Ads", 1, false, true},
        {"banner without the platform", AdFormat::Banner, "Unity Ads", 1, false, false},
        {"MREC with the platform", AdFormat::MRec, "Unity Ads", 1, true, true},
    };
    // The rule is read from the preferences as the SDK starts.
    Game::prefs::MaxAdmob_Impression.Set(0);
    StartMax();
    EXPECT_EQ(maxManager().maxAdmobImpression, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Data::Instance().firebaseLoaded = c.firebaseLoaded;
        // Set on the manager directly, because the preference was read when the SDK started and
        // changing it now would not reach this run.
        maxManager().maxAdmobImpression = c.maxAdmobImpression;
        sink.Clear();
        attribution.Clear();
        max.PayRevenue(c.format, 0.0125, c.network, "menu");
        Frame();
        const std::vector<Record> impressions = sink.OfType("event");
        ASSERT_EQ(impressions.size(), c.analytics ? 1u : 0u);
        if (c.analytics) {
            const Record& params = impressions[0]["params"];
            std::vector<std::string> keys;
            for (auto it = params.begin(); it != params.end(); ++it) keys.push_back(it.key());
            // Compares the order of the keys as well as their names. A sorted record would begin
            // with ad_format, so the fields have to keep the order in which they were added.
            EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                                      "currency"}));
            EXPECT_EQ(params["ad_platform"], "AppLovin");
            EXPECT_EQ(params["ad_source"], c.network);
            // The value stays in double precision here, unlike the direct network's, which passes
            // through float.
            EXPECT_DOUBLE_EQ(params["value"].get<double>(), 0.0125);
        }
        const std::vector<Record> revenue = attribution.OfType("ad_revenue");
        ASSERT_EQ(revenue.size(), 1u);
        EXPECT_EQ(revenue[0]["source"], "applovin_max_sdk");
        EXPECT_EQ(revenue[0]["network"], c.network);
        EXPECT_EQ(revenue[0]["placement"], "menu");
        const std::string unit = revenue[0]["unit"];
        // Only the start of the unit is checked: the format's label and an underscore. For a label
        // of four letters that is the first five characters.
        EXPECT_EQ(unit.substr(0, services::FormatLabel(c.format).size() + 1), services::FormatLabel(c.format) + "_");
    }
}

TEST_F(MaxAdsManagerTest, TooLittleMemoryKeepsTheSdkOffAndSendsRequestsToTheDirectNetwork) {
    // Replaces the fixture's 4096 and must come before the start, which is where the memory is
    // looked at.
    world.GetSystem<engine::ApplicationState>().systemMemoryOverride = 512;
    maxManager().InitializeMaxAds();
    EXPECT_EQ(max.log().Count("InitializeSdk"), 0);
    StartAdmob();
    auto direct = admob.SucceedLoad(AdFormat::Rewarded);
    Frame();
    maxManager().ShowRewardedAds([] {});
    maxManager().ShowBannerAd();
    EXPECT_EQ(direct->showCount(), 1);
    // The log is empty altogether, so not even the key was handed to the SDK, and the banner
    // request did not reach it either.
    EXPECT_EQ(max.log().calls().size(), 0u);
}

TEST_F(MaxAdsManagerTest, ASecondStartReplacesTheAdButtonsHandlersAndSubscribesAgain) {
    maxManager().InitializeMaxAds();
    int buttonHeard = 0;
    // Subscribed between two starts to stand for a button's handler; the second start has to drop
    // it.
    const services::SubscriptionId button = Game::AdFacade::OnAdsLoaded.Subscribe([&] { ++buttonHeard; });
    maxManager().InitializeMaxAds();
    EXPECT_EQ(Game::AdFacade::OnAdsLoaded.size(), 1u);
    EXPECT_EQ(Game::AdFacade::OnAdsLoadedFailed.size(), 1u);
    // The two kinds of subscription differ: the facade's events end up with one handler each,
    // while every start adds another one to the SDK's initialised event.
    EXPECT_EQ(max.initialized.size(), 2u);
    // The button's stale id must not take away the handler the start attached.
    Game::AdFacade::OnAdsLoaded.Unsubscribe(button);
    EXPECT_EQ(Game::AdFacade::OnAdsLoaded.size(), 1u);
    // Empties the log so that the message found below can only come from this Raise.
    engine::Debug::Clear();
    Game::AdFacade::OnAdsLoaded.Raise();
    EXPECT_EQ(buttonHeard, 0);
    EXPECT_TRUE(engine::Debug::Contains("Make sure functions are attached"));
    // Once initialised, a further start does not start the SDK again.
    max.ReportInitialized();
    Frame();
    maxManager().InitializeMaxAds();
    // The two starts before initialisation each called InitializeSdk; the third adds no call.
    EXPECT_EQ(max.log().Count("InitializeSdk"), 2);
}

TEST_F(MaxAdsManagerTest, AppOpenAdsWaitFiveSecondsAfterAFullScreenAd) {
    StartMax();
    // Raised first, so that the show can be seen to lower it.
    GameConstants::canShowAppOpen = true;
    max.SucceedLoad(AdFormat::Interstitial);
    Frame();
    maxManager().ShowInterstitialAd();
    EXPECT_FALSE(GameConstants::canShowAppOpen);
    max.Click(AdFormat::Interstitial);
    // The two steps close in on the five seconds: the flag is still down after 4.9 s and up again
    // after 5.1 s.
    world.Step(4.9f);
    EXPECT_FALSE(GameConstants::canShowAppOpen);
    world.Step(0.2f);
    EXPECT_TRUE(GameConstants::canShowAppOpen);

    Game::MaxAdsManager::ShowAdIfReady();
    // No app-open ad is loaded yet, so the call asks for one instead of showing. The start's load
    // is still unanswered, which makes two pending.
    EXPECT_EQ(max.pendingLoads(AdFormat::AppOpen), 2);
    max.SucceedLoad(AdFormat::AppOpen);
    Frame();
    Game::MaxAdsManager::ShowAdIfReady();
    EXPECT_EQ(Shows(AdFormat::AppOpen), 1);
    max.Hide(AdFormat::AppOpen);
    Frame();
    // One of the two loads was answered and shown, leaving one; the close asked for another, which
    // makes two again.
    EXPECT_EQ(max.pendingLoads(AdFormat::AppOpen), 2);
}

}  // namespace
