/*
 * Drives the direct network's ad manager against a fake SDK and checks tier rotation, retry waits,
 * rewards, game flags and revenue records. A test starts the manager with StartAdmob, which asks
 * for the loads at once, then answers a pending load with SucceedLoad or FailLoad and runs a Frame
 * so that the queued answer reaches the manager. SucceedLoad returns the ad object, through which
 * the test plays the user and the SDK: Open, Earn, Close, FailToOpen or Pay. Outcomes are read
 * from the static GameConstants flags, the fake's log and the analytics sink. Since the flags
 * outlive a pass of a loop, each pass sets those it depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/core/GameConstants.h"
#include "tests/game/ads/AdNetworksTest.h"

namespace {

using Game::GameConstants;
using services::AdFormat;
using services::Record;

// Notes how many analytics records were out when each revenue record came.
class OrderedAttribution : public services::AttributionService {
public:
    // Keeps a reference to the sink, which must outlive this object.
    explicit OrderedAttribution(const services::FakeAnalyticsSink& sink) : sink_(sink) {}
    void Report(const Record& record) override {
        records.push_back(record);
        // The count at the moment of the report gives the order of two separate sinks: 2 here
        // means that both analytics events were already out.
        analyticsBefore.push_back(sink_.records().size());
    }
    std::vector<Record> records;
    std::vector<std::size_t> analyticsBefore;

private:
    const services::FakeAnalyticsSink& sink_;
};

class AdmobAdsManagerTest : public ads_test::AdNetworksTest {
protected:
    // Walks the log backwards, so the first match is the newest load. The first argument of a
    // logged load is the format's label and the second the unit asked for; with no load of `f` the
    // result is empty.
    std::string LastLoadUnit(AdFormat f) const {
        const std::vector<services::RecordedCall> loads = admob.log().Calls("Load");
        for (auto it = loads.rbegin(); it != loads.rend(); ++it)
            if (it->args.at(0) == services::FormatLabel(f)) return it->args.at(1);
        return "";
    }
    // Answers the pending load of `f` as told and returns the seconds until the next load.
    float FailAndWait(AdFormat f) {
        // The failed load must stop counting as pending, or the wait below would end at once. The
        // failure is delivered by the first frame of that wait, which is part of the measured
        // time; the callers' tolerance of 0.05 s covers it.
        admob.FailLoad(f);
        return SecondsUntilDirectLoad(f);
    }
};

TEST_F(AdmobAdsManagerTest, InterstitialTiersRotateOnFailureAndResetOnSuccess) {
    // Set before the start because the manager asks for no interstitial when ads are removed.
    GameConstants::Instance().AdsRemoved = false;
    StartAdmob();
    EXPECT_EQ(LastLoadUnit(AdFormat::Interstitial), "inter-high");
    struct Step {
        float wait;
        const char* next;
    };
    // Each failure moves one tier down and doubles the wait: 2 s to medium, 4 s to low, then 8 s
    // and round again to high.
    for (const Step s : {Step{2, "inter-med"}, Step{4, "inter-low"}, Step{8, "inter-high"}}) {
        SCOPED_TRACE(s.next);
        EXPECT_NEAR(FailAndWait(AdFormat::Interstitial), s.wait, 0.05f);
        EXPECT_EQ(LastLoadUnit(AdFormat::Interstitial), s.next);
        EXPECT_FALSE(GameConstants::isInterstitialAdReady);
    }
    auto ad = admob.SucceedLoad(AdFormat::Interstitial);
    Frame();
    EXPECT_TRUE(GameConstants::isInterstitialAdReady);
    admobManager().ShowInterstitialAd();
    EXPECT_EQ(ad->showCount(), 1);
    ad->Open();
    ad->Close();
    Frame();
    EXPECT_TRUE(ad->destroyed());
    EXPECT_EQ(LastLoadUnit(AdFormat::Interstitial), "inter-high");
    // The success has reset the back-off: the wait is 2 s again, where one more doubling after 8
    // would give 16.
    EXPECT_NEAR(FailAndWait(AdFormat::Interstitial), 2, 0.05f);
}

// Unlike interstitials, a rewarded success resets neither tier nor wait. Two failures (2 s, 4 s)
// lead to the low unit, the reload after the close asks for low again, and the next failure waits
// 8 s before going round to high.
TEST_F(AdmobAdsManagerTest, RewardedTiersRotateAndTheBackOffIsNeverReset) {
    StartAdmob();
    EXPECT_EQ(LastLoadUnit(AdFormat::Rewarded), "reward-high");
    EXPECT_NEAR(FailAndWait(AdFormat::Rewarded), 2, 0.05f);
    EXPECT_EQ(LastLoadUnit(AdFormat::Rewarded), "reward-med");
    EXPECT_NEAR(FailAndWait(AdFormat::Rewarded), 4, 0.05f);
    EXPECT_EQ(LastLoadUnit(AdFormat::Rewarded), "reward-low");
    auto ad = admob.SucceedLoad(AdFormat::Rewarded);
    Frame();
    admobManager().ShowRewardedAd([] {});
    ad->Open();
    ad->Close();
    Frame();
    EXPECT_EQ(LastLoadUnit(AdFormat::Rewarded), "reward-low");
    EXPECT_NEAR(FailAndWait(AdFormat::Rewarded), 8, 0.05f);
    EXPECT_EQ(LastLoadUnit(AdFormat::Rewarded), "reward-high");
}

TEST_F(AdmobAdsManagerTest, RemovedAdsAtStartLoadNoInterstitial) {
    GameConstants::Instance().AdsRemoved = true;
    StartAdmob();
    // No frame has run since the start, so the loads are asked for within the start call itself.
    EXPECT_EQ(admob.pendingLoads(AdFormat::Interstitial), 0);
    EXPECT_EQ(admob.pendingLoads(AdFormat::Rewarded), 1);
}

TEST_F(AdmobAdsManagerTest, NothingLoadedDropsTheRequestAndClearsRevive) {
    struct Case {
        bool started;
        bool canShow;
    };
    // Two ways to have nothing to show: the network was not started, or it holds a loaded ad that
    // says it cannot be shown.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        Game::ResetGameStatics();
        if (c.started) {
            StartAdmob();
            // Set before the Frame, so the ad is already unshowable when the manager receives it.
            admob.SucceedLoad(AdFormat::Rewarded)->canShow = c.canShow;
            Frame();
        }
        GameConstants::revive = true;
        GameConstants::magnetAd = true;
        bool paid = false;
        admobManager().ShowRewardedAd([&] { paid = true; });
        Frame();
        EXPECT_FALSE(paid);
        EXPECT_FALSE(GameConstants::revive);
        EXPECT_TRUE(GameConstants::magnetAd);
    }
}

TEST_F(AdmobAdsManagerTest, AWatchedRewardedAdPaysAndItsCloseTouchesNoFlag) {
    StartAdmob();
    auto ad = admob.SucceedLoad(AdFormat::Rewarded);
    Frame();
    int paid = 0;
    // Raised by hand so that the rewarded ad can be seen to lower it.
    GameConstants::canShowAppOpen = true;
    admobManager().ShowRewardedAd([&] { ++paid; });
    ad->Open();
    ad->Earn({"coins", 2.5});
    Frame();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(GameConstants::canShowAppOpen);
    EXPECT_TRUE(engine::Debug::Contains("Rewarded ad rewarded the user. Type: coins, amount: 2.5."));
    // Raised again after the payment, so that any flag the close lowered would show up below.
    GameConstants::revive = true;
    GameConstants::magnetAd = true;
    GameConstants::isRewardedAdReady = true;
    ad->Close();
    Frame();
    EXPECT_TRUE(GameConstants::revive);
    EXPECT_TRUE(GameConstants::magnetAd);
    EXPECT_TRUE(GameConstants::isRewardedAdReady);
    EXPECT_EQ(admob.pendingLoads(AdFormat::Rewarded), 1);
    const std::vector<Record> ads = sink.OfType("ad");
    ASSERT_EQ(ads.size(), 2u);
    // The ad opened before it was earned, yet the reward is recorded first and the show after it.
    EXPECT_EQ(ads[0]["action"], "reward_received");
    EXPECT_EQ(ads[1]["action"], "show");
    EXPECT_EQ(ads[1]["sdk"], "admob");
    EXPECT_EQ(ads[1]["placement"], "Rewarded");
    world.Step(5.1f);
    EXPECT_TRUE(GameConstants::canShowAppOpen);
}

TEST_F(AdmobAdsManagerTest, AMagnetAdThatEndsUnpaidLetsTheRunGoOn) {
    StartAdmob();
    struct Case {
        const char* name;
        bool opens;
        bool magnetAd, revive;
        bool movingAfter;
    };
    // A magnet ad sets the player moving again whether it was closed early or failed to open; a
    // revive ad leaves the player standing and its flag set. Each pass ends with a new load
    // pending, which the next pass answers.
    for (const Case c : {Case{"closed early", true, true, false, true}, Case{"never opened", false, true, false, true},
                         Case{"a revive ad closed", true, false, true, false}}) {
        SCOPED_TRACE(c.name);
        auto ad = admob.SucceedLoad(AdFormat::Rewarded);
        Frame();
        GameConstants::magnetAd = c.magnetAd;
        GameConstants::revive = c.revive;
        GameConstants::IsPlayerMoving = false;
        admobManager().ShowRewardedAd([] { ADD_FAILURE() << "an unpaid ad paid"; });
        if (c.opens) {
            ad->Open();
            ad->Close();
        } else {
            ad->FailToOpen({1, "gone"});
        }
        Frame();
        EXPECT_EQ(GameConstants::IsPlayerMoving, c.movingAfter);
        EXPECT_EQ(GameConstants::revive, c.revive);
    }
}

TEST_F(AdmobAdsManagerTest, AnAdThatFailsToOpenIsReplacedAtOnce) {
    StartAdmob();
    auto rewarded = admob.SucceedLoad(AdFormat::Rewarded);
    auto interstitial = admob.SucceedLoad(AdFormat::Interstitial);
    Frame();
    admobManager().ShowRewardedAd([] { ADD_FAILURE() << "an ad that never opened paid"; });
    admobManager().ShowInterstitialAd();
    rewarded->FailToOpen({1, "gone"});
    interstitial->FailToOpen({1, "gone"});
    // One frame is enough for the replacement loads: a failure to open skips the back-off that
    // starts at 2 s after a failed load.
    Frame();
    EXPECT_EQ(admob.pendingLoads(AdFormat::Rewarded), 1);
    EXPECT_EQ(admob.pendingLoads(AdFormat::Interstitial), 1);
    // Only the rewarded failure is an ad event.
    const std::vector<Record> ads = sink.OfType("ad");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["ad_type"], "rewarded_video");
    EXPECT_TRUE(engine::Debug::Contains("Interstitial ad failed to open full screen content with error : gone"));
}

TEST_F(AdmobAdsManagerTest, PaidImpressionsReportBothEventsThenTheRevenueInSinglePrecision) {
    OrderedAttribution ordered(sink);
    // Put in place before the start, instead of the fixture's recorder, which keeps no order
    // relative to the analytics.
    world.GetSystem<Game::AdServices>().attribution = &ordered;
    Game::Data::Instance().firebaseLoaded = false;  // revenue is never held back
    StartAdmob();
    struct Case {
        AdFormat format;
        const char* unit;
        const char* adFormat;
    };
    for (const Case c : {Case{AdFormat::Rewarded, "reward-high", "Admob_Rewarded"},
                         Case{AdFormat::Interstitial, "inter-high", "Admob_Interstitial"}}) {
        SCOPED_TRACE(c.adFormat);
        sink.Clear();
        ordered.records.clear();
        ordered.analyticsBefore.clear();
        // "Pangle" must reach the network field of the revenue record, while ad_source in the
        // analytics events stays "Simple Admob".
        auto ad = admob.SucceedLoad(c.format, services::DirectResponseInfo{"response", "Pangle"});
        Frame();
        ad->Pay(1500, "USD");
        Frame();
        const std::vector<Record> events = sink.OfType("event");
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0]["name"], "ad_impression");
        EXPECT_EQ(events[1]["name"], "paid_ad_impression");
        EXPECT_EQ(events[0]["params"], events[1]["params"]);
        const Record& p = events[0]["params"];
        EXPECT_EQ(p["ad_platform"], "Admob");
        EXPECT_EQ(p["ad_source"], "Simple Admob");
        EXPECT_EQ(p["ad_unit_name"], c.unit);
        EXPECT_EQ(p["ad_format"], c.adFormat);
        // 1500 micros are 0.0015 USD, divided as float and then widened. The comparison is exact,
        // so a division done in double would fail it.
        EXPECT_EQ(p["value"].get<double>(), double(1500.0f / 1000000.0f));
        EXPECT_EQ(p["currency"], "USD");
        ASSERT_EQ(ordered.records.size(), 1u);
        // Both events went out before the revenue, and nothing else was sent to the sink before it
        // either.
        EXPECT_EQ(ordered.analyticsBefore[0], 2u);
        const Record& r = ordered.records[0];
        EXPECT_EQ(r["source"], "admob_sdk");
        EXPECT_EQ(r["network"], "Pangle");
        EXPECT_FALSE(r.contains("unit"));
        EXPECT_FALSE(r.contains("placement"));
    }
}

}  // namespace
