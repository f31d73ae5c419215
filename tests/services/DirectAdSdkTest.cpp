/*
 * Exercises the fake direct ad SDK: loading ads, showing them and the events they raise. A test
 * asks for an ad, then scripts the SDK's answer; both load answers and ad events are posted and
 * arrive in the next Frame(). An ad that was loaded is then driven by hand through Open, Pay, Earn
 * and Close, while the test notes what its subscribers hear. Scripts that make no sense throw
 * std::logic_error at once instead of being queued.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/FakeDirectAdSdk.h"
#include "services/InMemoryAppPreferences.h"
#include "tests/services/ServiceTest.h"

using namespace services;

namespace {

// What one load callback received. A success sets only `ad`, a failure only `error`, and a load
// that yields nothing leaves both empty, so neither may be assumed from the absence of the other.
struct LoadResult {
    std::shared_ptr<DirectAd> ad;
    std::optional<DirectAdError> error;
};

class DirectAdSdkTest : public services_test::ServiceTest {
protected:
    // Loads `unit` and keeps what comes back.
    void Load(AdFormat f, const std::string& unit) {
        // The callback appends to a member, so results are in the order the answers are delivered,
        // which can differ from the order of the Load calls.
        sdk.Load(f, unit, [this](std::shared_ptr<DirectAd> ad, std::optional<DirectAdError> error) {
            results.push_back({std::move(ad), std::move(error)});
        });
    }

    // Comes before `sdk`, which is constructed with it.
    InMemoryAppPreferences prefs;
    FakeDirectAdSdk sdk{queue, prefs};
    std::vector<LoadResult> results;
};

TEST_F(DirectAdSdkTest, LoadsAreAnsweredOldestFirstPerFormatWithAnAdAnErrorOrNeither) {
    Load(AdFormat::Interstitial, "inter-high");
    Load(AdFormat::Rewarded, "reward-high");
    Load(AdFormat::Interstitial, "inter-med");
    // Each format has its own line of waiting loads. This fails "inter-high", the older
    // interstitial, so the success that follows goes to "inter-med" even though the rewarded load
    // was requested between them.
    sdk.FailLoad(AdFormat::Interstitial, {3, "No fill."});
    auto ad = sdk.SucceedLoad(AdFormat::Interstitial, DirectResponseInfo{"response text", "Network X"});
    sdk.SucceedLoadWithoutAd(AdFormat::Rewarded);
    EXPECT_TRUE(results.empty());
    Frame();

    // Results follow the order of the answers: the failed "inter-high", then "inter-med", then the
    // rewarded load, although that was the second one requested.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_FALSE(results[0].ad);
    EXPECT_EQ(results[0].error->message, "No fill.");
    EXPECT_EQ(results[1].ad, ad);
    EXPECT_EQ(ad->unitId(), "inter-med");
    EXPECT_EQ(ad->responseInfo()->loadedAdSourceName, "Network X");
    EXPECT_FALSE(results[2].ad);
    // Neither an ad nor an error: callers have to test the ad itself and not rely on an error
    // being there.
    EXPECT_FALSE(results[2].error);
    EXPECT_EQ(sdk.log().Calls("Load")[1].args, (std::vector<std::string>{"REWARDED", "reward-high"}));
}

TEST_F(DirectAdSdkTest, ARewardedAdRunsTheRewardAndItsFullScreenEventsInOrder) {
    Load(AdFormat::Rewarded, "reward-low");
    auto ad = sdk.SucceedLoad(AdFormat::Rewarded);
    Frame();
    std::vector<std::string> heard;
    ad->fullScreenOpened.Subscribe([&] { heard.push_back("opened"); });
    ad->impressionRecorded.Subscribe([&] { heard.push_back("impression"); });
    // The value is in millionths of the currency unit and is passed on unconverted, so Pay(1500,
    // ...) is heard as 1500, meaning 0.0015 USD.
    ad->paid.Subscribe([&](const DirectAdValue& v) {
        heard.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        EXPECT_EQ(v.precision, AdValuePrecision::Estimated);
    });
    ad->fullScreenClosed.Subscribe([&] { heard.push_back("closed"); });

    ASSERT_TRUE(ad->CanShowAd());
    ad->Show(
        [&](const DirectReward& r) { heard.push_back("reward " + r.type + " " + std::to_string(r.amount)); });
    // Showing uses the ad up immediately, without waiting for a frame.
    EXPECT_FALSE(ad->CanShowAd());
    ad->Open();
    ad->RecordImpression();
    ad->Pay(1500, "USD", AdValuePrecision::Estimated);
    ad->Earn({"coins", 2.5});
    ad->Close();
    // Nothing is heard yet, as all five calls only queued their events. The reward goes through
    // the handler given to Show and the rest through subscriptions, yet one shared order holds
    // across both.
    EXPECT_TRUE(heard.empty());
    Frame();
    // std::to_string prints a double with six decimals, hence 2.500000.
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "impression", "paid 1500 USD",
                                               "reward coins 2.500000", "closed"}));
}

TEST_F(DirectAdSdkTest, ADestroyedAdRaisesNothingMore) {
    Load(AdFormat::Interstitial, "i");
    auto ad = sdk.SucceedLoad(AdFormat::Interstitial);
    int events = 0;
    ad->fullScreenClosed.Subscribe([&] { ++events; });
    ad->Close();
    ad->Destroy();
    Frame();
    EXPECT_EQ(events, 0);  // posted before the destroy, dropped after it
    EXPECT_FALSE(ad->CanShowAd());
    // After Destroy, scripting a further event is an error in the test and throws directly, unlike
    // the close above, which was accepted and then dropped.
    EXPECT_THROW(ad->Open(), std::logic_error);
}

TEST_F(DirectAdSdkTest, InitialisationCompletesOnTheMainThreadAndPreferencesReadThrough) {
    bool done = false;
    sdk.Initialize([&] { done = true; });
    sdk.CompleteInitialization();
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
    prefs.SetInt("IABTCF_gdprApplies", 1);
    EXPECT_EQ(sdk.appPreferences().GetInt("IABTCF_gdprApplies"), 1);
    // The key exists but holds an int, so a string read falls back to the default rather than
    // converting the 1.
    EXPECT_EQ(sdk.appPreferences().GetString("IABTCF_gdprApplies", "none"), "none");  // another type
}

TEST_F(DirectAdSdkTest, ScriptsASdkWouldNeverAllowAreTestErrors) {
    EXPECT_THROW(sdk.SucceedLoad(AdFormat::Rewarded), std::logic_error);  // nobody asked
    // The refusal comes from the load request itself; this SDK does not load banners through Load.
    EXPECT_THROW(Load(AdFormat::Banner, "b"), std::logic_error);
    Load(AdFormat::Interstitial, "i");
    auto ad = sdk.SucceedLoad(AdFormat::Interstitial);
    ad->Show();
    EXPECT_THROW(ad->Earn({"coins", 1}), std::logic_error);  // shown without a reward handler
}

}  // namespace
