/*
 * Tests the fake mediation SDK together with a small component that uses it as a game would. The
 * test scripts what the SDK reports, such as a load result, a display or a payment; those events
 * are queued and reach their subscribers in the next Frame(). RewardedLoader reacts to them by
 * retrying after a failure or loading again once an ad is hidden, and the SDK's call log shows the
 * requests this leads to. Other tests cover revenue details, banner-type views and misuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/FakeMediationAdSdk.h"
#include "tests/services/ServiceTest.h"

using namespace services;

namespace {

const std::string kUnit = "rewarded-unit";

// A rewarded loader as the ad manager runs one: load at start, retry after 2^min(n, 6) s on each
// failure through an engine timer, and write down every event it hears.
class RewardedLoader : public engine::Component {
public:
    // Must be set before Start runs, which subscribes and loads through it. StartLoader does so
    // between adding the component and running the frame.
    MediationAdSdk* sdk = nullptr;
    std::vector<std::string> heard;
    int failures = 0;

    void Awake() override {
        // Registers the load under the name that Invoke uses for the delayed retry. The lambda
        // looks up `sdk` when it is called, so the pointer need not be set yet in Awake.
        RegisterMethod("Load", [this] { sdk->LoadAd(AdFormat::Rewarded, kUnit); });
    }
    void Start() override {
        MediationAdEvents& e = sdk->events(AdFormat::Rewarded);
        e.loaded.Subscribe([this](const std::string& unit, const MediationAdInfo&) {
            // A success resets the back-off, so the next failure waits 2 s again.
            failures = 0;
            heard.push_back("loaded " + unit);
        });
        e.loadFailed.Subscribe([this](const std::string&, const MediationError& error) {
            ++failures;
            heard.push_back("failed " + std::to_string(error.code));
            // The count is raised first, so the waits are 2, 4, 8 seconds and so on, up to 64 from
            // the sixth failure onwards. The cap also keeps the shift within range however long
            // loading goes on failing.
            Invoke("Load", float(1 << std::min(failures, 6)));
        });
        e.displayed.Subscribe(
            [this](const std::string&, const MediationAdInfo&) { heard.push_back("displayed"); });
        e.rewardReceived.Subscribe(
            [this](const std::string&, const MediationReward& r, const MediationAdInfo&) {
                heard.push_back("reward " + r.label + " " + std::to_string(r.amount));
            });
        e.hidden.Subscribe([this](const std::string&, const MediationAdInfo&) {
            heard.push_back("hidden");
            sdk->LoadAd(AdFormat::Rewarded, kUnit);
        });
        sdk->LoadAd(AdFormat::Rewarded, kUnit);
    }
};

class MediationAdSdkTest : public services_test::ServiceTest {
protected:
    RewardedLoader& StartLoader() {
        auto& loader = world.CreateGameObject("ads").AddComponent<RewardedLoader>();
        loader.sdk = &sdk;
        // This frame runs Start, so on return the loader is subscribed and its first load is
        // already waiting for an answer.
        Frame();
        return loader;
    }
    // Counts only requests with exactly this format and unit, first attempts and retries alike.
    int Loads() const { return sdk.log().Count("LoadAd", {"REWARDED", kUnit}); }

    FakeMediationAdSdk sdk{queue};
};

TEST_F(MediationAdSdkTest, ALoadFailureIsRetriedAfterTheBackOffAndASuccessMakesTheUnitReady) {
    RewardedLoader& loader = StartLoader();
    ASSERT_EQ(Loads(), 1);

    sdk.FailLoad(AdFormat::Rewarded, 204);
    EXPECT_TRUE(loader.heard.empty());
    Frame();
    EXPECT_EQ(loader.heard, (std::vector<std::string>{"failed 204"}));
    // Stops 1.9 s into a 2 s wait, then goes on to 2.1 s, which brackets the moment of the retry.
    world.Step(1.9f);
    EXPECT_EQ(Loads(), 1);
    world.Step(0.2f);
    EXPECT_EQ(Loads(), 2);

    sdk.FailLoad(AdFormat::Rewarded);
    Frame();
    world.Step(3.9f);
    EXPECT_EQ(Loads(), 2);  // the second failure waits 4 s
    world.Step(0.2f);
    EXPECT_EQ(Loads(), 3);

    sdk.SucceedLoad(AdFormat::Rewarded);
    EXPECT_FALSE(sdk.IsAdReady(AdFormat::Rewarded, kUnit));  // not before the game hears of it
    Frame();
    EXPECT_TRUE(sdk.IsAdReady(AdFormat::Rewarded, kUnit));
    EXPECT_FALSE(sdk.IsAdReady(AdFormat::Rewarded, "another-unit"));
    EXPECT_EQ(loader.heard.back(), "loaded " + kUnit);
    // Three loads were made and three answered, so no request is left over.
    EXPECT_EQ(sdk.pendingLoads(AdFormat::Rewarded), 0);
}

TEST_F(MediationAdSdkTest, AShownRewardedAdRewardsThenHidesAndTheGameLoadsTheNextOne) {
    RewardedLoader& loader = StartLoader();
    sdk.SucceedLoad(AdFormat::Rewarded);
    Frame();
    sdk.ShowAd(AdFormat::Rewarded, kUnit);
    EXPECT_FALSE(sdk.IsAdReady(AdFormat::Rewarded, kUnit));  // spent by the show

    sdk.Display(AdFormat::Rewarded);
    // Needs no format or unit, unlike Display and Hide.
    sdk.Reward("coins", 5);
    sdk.Hide(AdFormat::Rewarded);
    Frame();
    EXPECT_EQ(loader.heard,
              (std::vector<std::string>{"loaded " + kUnit, "displayed", "reward coins 5", "hidden"}));
    // One load from Start and one from the hidden handler. The second is still unanswered, hence
    // one pending load.
    EXPECT_EQ(Loads(), 2);
    EXPECT_EQ(sdk.pendingLoads(AdFormat::Rewarded), 1);
}

TEST_F(MediationAdSdkTest, APaidImpressionCarriesWhatTheRevenueReportReads) {
    sdk.LoadAd(AdFormat::Interstitial, "inter-unit");
    std::vector<MediationAdInfo> paid;
    sdk.events(AdFormat::Interstitial)
        .revenuePaid.Subscribe([&](const std::string& unit, const MediationAdInfo& info) {
            EXPECT_EQ(unit, info.adUnitId);
            paid.push_back(info);
        });
    // The fake takes a payment without a completed load or a show; the earlier LoadAd is enough to
    // tell it the unit.
    sdk.PayRevenue(AdFormat::Interstitial, 0.0123, "AdMob Bidding", "level_end");
    Frame();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].adUnitId, "inter-unit");
    EXPECT_EQ(paid[0].adFormat, "INTER");
    EXPECT_EQ(paid[0].networkName, "AdMob Bidding");
    EXPECT_EQ(paid[0].placement, "level_end");
    // Exact comparison of doubles is fine here, since the value is passed along without any
    // arithmetic.
    EXPECT_EQ(paid[0].revenue, 0.0123);
}

TEST_F(MediationAdSdkTest, ViewsAreCreatedPlacedColouredAndShownByTheirOwnCalls) {
    sdk.CreateAdView(AdFormat::Banner, "banner-unit", AdViewPosition::BottomCenter);
    sdk.SetAdViewBackgroundColor(AdFormat::Banner, "banner-unit", {1, 0.92156863f, 0.015686275f, 1});
    sdk.CreateAdView(AdFormat::MRec, "mrec-unit", AdViewPosition::Centered);
    sdk.StartAdViewAutoRefresh(AdFormat::MRec, "mrec-unit");
    // Creating a view and starting its refresh do not make it visible; that takes ShowAdView.
    EXPECT_FALSE(sdk.viewShown(AdFormat::MRec));
    sdk.ShowAdView(AdFormat::MRec, "mrec-unit");
    EXPECT_TRUE(sdk.viewShown(AdFormat::MRec));
    sdk.HideAdView(AdFormat::MRec, "mrec-unit");
    EXPECT_FALSE(sdk.viewShown(AdFormat::MRec));
    EXPECT_EQ(sdk.viewPosition(AdFormat::MRec), AdViewPosition::Centered);
    // The literal has an f suffix so that float is compared with float; as a double it would not
    // match the stored value.
    EXPECT_EQ(sdk.viewColor(AdFormat::Banner).g, 0.92156863f);

    // A view loads on its own, again and again, without the game asking.
    int loaded = 0, failed = 0;
    sdk.events(AdFormat::MRec).loaded.Subscribe([&](const std::string&, const MediationAdInfo&) {
        ++loaded;
    });
    sdk.events(AdFormat::MRec).loadFailed.Subscribe([&](const std::string&, const MediationError&) {
        ++failed;
    });
    // Views accept one result after another with no LoadAd in between, while other formats need a
    // waiting request for each answer. All three results arrive in the single frame below.
    sdk.SucceedLoad(AdFormat::MRec);
    sdk.FailLoad(AdFormat::MRec);
    sdk.SucceedLoad(AdFormat::MRec);
    Frame();
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(sdk.log().Count("StartAdViewAutoRefresh", {"MREC", "mrec-unit"}), 1);
}

TEST_F(MediationAdSdkTest, AnInitialisedHandlerSubscribedTwiceRunsTwice) {
    int runs = 0;
    // Subscribing does not look for duplicates: a game that subscribes again each time it
    // initialises will have its handler run once per subscription.
    sdk.initialized.Subscribe([&] { ++runs; });
    sdk.initialized.Subscribe([&] { ++runs; });
    sdk.SetSdkKey("key");
    sdk.SetUserId("USER_ID");
    sdk.InitializeSdk();
    sdk.ReportInitialized();
    EXPECT_EQ(runs, 0);
    Frame();
    EXPECT_EQ(runs, 2);
    // Compares the entire log, so the order of key, user and initialise is fixed.
    // ReportInitialized is the test speaking for the SDK, and it is not logged as a call from the
    // game.
    EXPECT_EQ(sdk.log().calls(),
              (std::vector<RecordedCall>{
                  {"SetSdkKey", {"key"}}, {"SetUserId", {"USER_ID"}}, {"InitializeSdk", {}}}));
}

TEST_F(MediationAdSdkTest, ScriptsASdkWouldNeverAllowAreTestErrors) {
    EXPECT_THROW(sdk.SucceedLoad(AdFormat::Interstitial), std::logic_error);  // nobody asked
    EXPECT_THROW(sdk.Display(AdFormat::Rewarded), std::logic_error);          // no unit yet
    EXPECT_THROW(sdk.LoadAd(AdFormat::Banner, "b"), std::logic_error);        // views load themselves
    EXPECT_THROW(sdk.ShowAdView(AdFormat::Interstitial, "i"), std::logic_error);
    EXPECT_THROW(sdk.ShowAdView(AdFormat::MRec, "m"), std::logic_error);  // never created
    sdk.LoadAd(AdFormat::Interstitial, "i");
    sdk.SucceedLoad(AdFormat::Interstitial);
    // The success has not been delivered yet, as no frame has run, but it used up the request when
    // it was scripted.
    EXPECT_THROW(sdk.FailLoad(AdFormat::Interstitial), std::logic_error);  // answered already
}

}  // namespace
