/*
 * Runs the simulated mediation and direct ad SDKs in simulated time and checks which events they
 * raise, and when. A test asks for an ad, steps the world past the fixed latencies with Run, and
 * compares what it heard with the expected order. The SDKs put their ads on the world's AdStage,
 * where a test looks at them and closes them, while SimulatedAdControls forces failures. Certain
 * removes chance from the settings, so the times can be worked out beforehand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "services/AdStage.h"
#include "services/InMemoryAppPreferences.h"
#include "services/SimulatedAdControls.h"
#include "services/SimulatedDirectAd.h"
#include "services/SimulatedDirectAdSdk.h"
#include "services/SimulatedMediationAdSdk.h"

using namespace services;

namespace {

// Every format fills, opens and shows for two seconds; the latencies are fixed.
AdNetworkSimulation Certain() {
    AdNetworkSimulation n = AdSimulationSettings::DefaultMediation();
    n.initLatency = 1;
    // With a single network, each "loaded" entry carries a known name.
    n.networks = {"AppLovin"};
    for (AdFormat f : kAllAdFormats) {
        AdFormatSimulation& s = n.format(f);
        // Ranges with equal ends leave nothing to chance: a load takes 0.5 s and an ad pays 0.01.
        // The last three values are the two seconds on screen, the one second before an
        // interstitial may be closed and the ten seconds between view refreshes.
        s = {1.0, {0.5, 0.5}, 0.0, {0.01, 0.01}, 2.0, 1.0, 10.0};
    }
    return n;
}

class SimulatedAdSdkTest : public ::testing::Test {
protected:
    void Frame() { world.Frame(world.frameTime); }
    void Run(float seconds) { world.Step(seconds); }
    // Writes down every event of the format.
    void Listen(MediationAdSdk& sdk, AdFormat f) {
        // The handlers capture the fixture, which outlives an sdk local to a test, so heard is
        // still there whenever an event arrives.
        MediationAdEvents& e = sdk.events(f);
        e.loaded.Subscribe(
            [this](const std::string&, const MediationAdInfo& i) { heard.push_back("loaded " + i.networkName); });
        e.loadFailed.Subscribe([this](const std::string&, const MediationError&) { heard.push_back("failed"); });
        e.displayed.Subscribe([this](const std::string&, const MediationAdInfo&) { heard.push_back("displayed"); });
        e.displayFailed.Subscribe([this](const std::string&, const MediationError&, const MediationAdInfo&) {
            heard.push_back("display failed");
        });
        e.revenuePaid.Subscribe([this](const std::string&, const MediationAdInfo& i) {
            // Revenue is logged in whole thousandths, so 0.01 becomes "paid 10".
            heard.push_back("paid " + std::to_string(int(i.revenue * 1000)));
        });
        e.rewardReceived.Subscribe(
            [this](const std::string&, const MediationReward&, const MediationAdInfo&) { heard.push_back("reward"); });
        e.hidden.Subscribe([this](const std::string&, const MediationAdInfo&) { heard.push_back("hidden"); });
    }
    AdStage& stage() { return world.GetSystem<AdStage>(); }

    engine::World world;
    // This reference points into world, so world has to be declared before it.
    SimulatedAdControls& controls = world.GetSystem<SimulatedAdControls>();
    InMemoryAppPreferences appPreferences;
    std::vector<std::string> heard;
};

TEST_F(SimulatedAdSdkTest, NothingIsRaisedInsideACallAndInitialisationTakesItsLatency) {
    SimulatedMediationAdSdk sdk(world, Certain(), 1);
    int initialised = 0;
    sdk.initialized.Subscribe([&] { ++initialised; });
    Listen(sdk, AdFormat::Rewarded);
    sdk.InitializeSdk();
    sdk.LoadAd(AdFormat::Rewarded, "r");
    EXPECT_EQ(initialised, 0);
    EXPECT_TRUE(heard.empty());
    // The steps add up: 0.45 s falls short of the 0.5 s load, 0.55 s is past it, and 1.05 s is
    // past the 1 s initialisation. The load therefore ends without waiting for initialisation.
    Run(0.45f);
    EXPECT_TRUE(heard.empty());
    Run(0.1f);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(sdk.IsAdReady(AdFormat::Rewarded, "r"));
    EXPECT_FALSE(sdk.IsAdReady(AdFormat::Rewarded, "other"));
    EXPECT_EQ(initialised, 0);
    Run(0.5f);
    EXPECT_EQ(initialised, 1);
}

TEST_F(SimulatedAdSdkTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        float closeAt;  // seconds after it shows; 0: closes itself once watched
        std::vector<std::string> after;
    };
    // Both cases are paid for the display; only the reward depends on watching to the end.
    const std::vector<Case> cases = {
        {"watched", 0, {"displayed", "paid 10", "reward", "hidden"}},
        {"closed early", 1.0f, {"displayed", "paid 10", "hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        SimulatedMediationAdSdk sdk(world, Certain(), 7);
        Listen(sdk, AdFormat::Rewarded);
        stage().closeWhenWatched = c.closeAt == 0;
        sdk.LoadAd(AdFormat::Rewarded, "r");
        Run(0.6f);
        // Drops the "loaded" entry, so that heard holds only what follows ShowAd.
        heard.clear();
        sdk.ShowAd(AdFormat::Rewarded, "r");
        // Showing uses the ad up at once, before any frame runs.
        EXPECT_FALSE(sdk.IsAdReady(AdFormat::Rewarded, "r"));
        Run(0.2f);
        ASSERT_TRUE(stage().showing());
        // A rewarded ad may be closed after 0.2 s, where the interstitial in the next test still
        // refuses.
        EXPECT_TRUE(stage().closeAllowed());
        if (c.closeAt > 0) {
            // This closes the ad about 1.2 s after ShowAd, short of the two seconds that earn the
            // reward.
            Run(c.closeAt);
            EXPECT_TRUE(stage().Close());
        }
        Run(3.0f);
        EXPECT_FALSE(stage().showing());
        EXPECT_EQ(heard, c.after);
    }
}

TEST_F(SimulatedAdSdkTest, AnInterstitialMayBeClosedOnlyAfterItsDelay) {
    SimulatedMediationAdSdk sdk(world, Certain(), 3);
    sdk.LoadAd(AdFormat::Interstitial, "i");
    Run(0.6f);
    sdk.ShowAd(AdFormat::Interstitial, "i");
    Run(0.2f);
    // At 0.2 s the one-second delay still holds, so Close refuses and returns false; at 1.2 s it
    // succeeds.
    EXPECT_FALSE(stage().Close());
    Run(1.0f);
    EXPECT_TRUE(stage().Close());
}

TEST_F(SimulatedAdSdkTest, ControlsForceNoFillAndFailTheNextDisplayOnce) {
    SimulatedMediationAdSdk sdk(world, Certain(), 3);
    Listen(sdk, AdFormat::Interstitial);
    controls.forceNoFill = true;
    sdk.LoadAd(AdFormat::Interstitial, "i");
    Run(0.6f);
    // This flag holds until the test clears it, whereas failNextDisplay resets itself after one
    // failed display.
    controls.forceNoFill = false;
    sdk.LoadAd(AdFormat::Interstitial, "i");
    Run(0.6f);
    controls.failNextDisplay = true;
    sdk.ShowAd(AdFormat::Interstitial, "i");
    Run(0.2f);
    sdk.LoadAd(AdFormat::Interstitial, "i");
    Run(0.6f);
    sdk.ShowAd(AdFormat::Interstitial, "i");
    Run(0.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed", "loaded AppLovin", "display failed", "loaded AppLovin",
                                               "displayed", "paid 10"}));
    EXPECT_FALSE(controls.failNextDisplay);
}

TEST_F(SimulatedAdSdkTest, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
    auto run = [this](std::uint64_t seed) {
        heard.clear();
        AdNetworkSimulation s = Certain();
        s.networks = {"A", "B", "C", "D"};
        s.format(AdFormat::Interstitial).fillRate = 0.5;
        // The longest load takes 0.3 s and each round runs 0.4 s, so every load is answered before
        // the next one, with one entry per round.
        s.format(AdFormat::Interstitial).loadLatency = {0.1, 0.3};
        SimulatedMediationAdSdk sdk(world, s, seed);
        Listen(sdk, AdFormat::Interstitial);
        for (int i = 0; i < 20; ++i) {
            sdk.LoadAd(AdFormat::Interstitial, "i");
            Run(0.4f);
        }
        // Returns a copy, so the clear at the start of the next run leaves first untouched.
        return heard;
    };
    const std::vector<std::string> first = run(11);
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
    // The failures must lie strictly between 0 and 20: a run that only filled or only failed would
    // not show the fill rate at work.
    EXPECT_NE(std::count(first.begin(), first.end(), "failed"), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), "failed"), 20);
}

TEST_F(SimulatedAdSdkTest, ViewsLoadThemselvesPayWhenShownAndRefresh) {
    SimulatedMediationAdSdk sdk(world, Certain(), 5);
    Listen(sdk, AdFormat::MRec);
    // Creating the view starts its load; no LoadAd call is needed.
    sdk.CreateAdView(AdFormat::MRec, "m", AdViewPosition::Centered);
    Run(0.6f);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded AppLovin"}));
    EXPECT_TRUE(stage().view(AdFormat::MRec).filled);
    Run(20.0f);  // no refresh until asked for
    EXPECT_EQ(heard.size(), 1u);
    sdk.ShowAdView(AdFormat::MRec, "m");
    sdk.StartAdViewAutoRefresh(AdFormat::MRec, "m");
    Run(0.1f);
    // The ad was loaded while the view was hidden, and its payment came only once the view was
    // shown.
    EXPECT_EQ(heard.back(), "paid 10");
    EXPECT_TRUE(stage().view(AdFormat::MRec).shown);
    // Covers the ten-second refresh and the 0.5 s load after it. The new ad adds "loaded" and
    // "paid", taking heard from 2 to 4; hidden, the next refresh adds only "loaded".
    Run(10.6f);
    EXPECT_EQ(heard.size(), 4u);  // a refreshed ad, paid as it shows
    sdk.HideAdView(AdFormat::MRec, "m");
    Run(10.6f);
    EXPECT_EQ(heard.size(), 5u);  // refreshed, not paid
}

TEST_F(SimulatedAdSdkTest, DirectAdsEarnOnlyWhenWatchedAndRaiseNothingOnceDestroyed) {
    SimulatedDirectAdSdk sdk(world, Certain(), 9, appPreferences);
    stage().closeWhenWatched = true;
    std::shared_ptr<DirectAd> ad;
    sdk.Load(AdFormat::Rewarded, "r-high", [&](std::shared_ptr<DirectAd> a, std::optional<DirectAdError> e) {
        EXPECT_FALSE(e);
        ad = std::move(a);
    });
    EXPECT_FALSE(ad);
    Run(0.6f);
    // Stops the test here if no ad came, since the lines below dereference it.
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->unitId(), "r-high");
    EXPECT_EQ(ad->responseInfo()->loadedAdSourceName, "AppLovin");
    std::vector<std::string> events;
    ad->fullScreenOpened.Subscribe([&] { events.push_back("opened"); });
    ad->paid.Subscribe([&](const DirectAdValue& v) { events.push_back("paid " + std::to_string(v.valueMicros)); });
    ad->fullScreenClosed.Subscribe([&] { events.push_back("closed"); });
    ad->Show([&](const DirectReward& r) { events.push_back("earned " + r.type); });
    EXPECT_FALSE(ad->CanShowAd());
    Run(3.0f);
    // The direct SDK reports millionths, so the same 0.01 reads 10000 here. The reward comes
    // through the callback given to Show, after the payment and before the close.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid 10000", "earned coins", "closed"}));

    // A destroyed ad that was on screen raises nothing more.
    std::shared_ptr<DirectAd> second;
    sdk.Load(AdFormat::Interstitial, "i",
             [&](std::shared_ptr<DirectAd> a, std::optional<DirectAdError>) { second = a; });
    Run(0.6f);
    ASSERT_TRUE(second);
    int raised = 0;
    second->fullScreenClosed.Subscribe([&] { ++raised; });
    second->Show();
    Run(0.2f);
    // The ad is destroyed 0.2 s into its two seconds, and 3 s more would have covered its close.
    // The test still holds second, so the silence comes from Destroy and not from the ad being
    // released.
    second->Destroy();
    Run(3.0f);
    EXPECT_EQ(raised, 0);
}

}  // namespace
