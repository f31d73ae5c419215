// Ad-gated flows through the program with the simulated networks: a revive watched to the end
// or closed early, a magnet ad, the daily double, and the interstitial cadence after wins. The
// networks here always fill and never fail, and only the formats a case needs fill at all, so
// each script meets exactly the ads it expects.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/ExitCodes.h"
#include "tests/e2e/CrashRoute.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/RoutePlanner.h"

namespace {

using e2e::E2eTest;
using e2e::ScriptLine;
using services::Record;

// Rewarded ads of the mediation network load within a moment of its start (6 s into the run)
// and last two seconds; no other ad fills.
constexpr const char* kRewardedOnly = R"({
  "mediation": {"init_latency": 0.1,
    "interstitial": {"fill_rate": 0}, "app_open": {"fill_rate": 0},
    "rewarded": {"fill_rate": 1, "load_latency": [0.1, 0.1], "display_failure_rate": 0, "duration": 2}},
  "direct": {"interstitial": {"fill_rate": 0}, "rewarded": {"fill_rate": 0}}})";

// When the run starts: after the rewarded ad has loaded.
constexpr double kStart = 7.0;

class AdFlowsTest : public E2eTest {
protected:
    app_test::Run PlayWithAds(const std::string& script, int levels, const char* settings = kRewardedOnly) {
        return Play(WriteFile("script.txt", script), levels, {"--ads", WriteFile("ads.json", settings).string()});
    }
    // Level 1 played by `script` on a fresh data folder is won, and the rewarded ads it met did `actions`.
    void ExpectOneLevelWonWithRewardedAds(const std::string& script, const std::vector<std::string>& actions) {
        std::filesystem::remove_all(dataDir());
        const app_test::Run r = PlayWithAds(script, 1);
        ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;
        const std::vector<nlohmann::json> lines = LevelLines(r.out);
        ASSERT_EQ(lines.size(), 1u) << r.out;
        EXPECT_EQ(lines[0]["result"], "won") << r.out;
        EXPECT_EQ(AdActions("rewarded_video"), actions);
    }
    // The ad events of one ad type, in order, as "action" texts.
    std::vector<std::string> AdActions(const std::string& adType) const {
        std::vector<std::string> actions;
        for (const Record& r : e2e::Having(AnalyticsLog().OfType("ad"), "ad_type", adType))
            actions.push_back(r["action"]);
        return actions;
    }
    // Presses `button` once a second for a while from `from`: the better-donut offer comes up
    // at the finish whenever a rewarded ad is ready, and a press while it is not up does nothing.
    static std::string AnswerTheBetterDonut(double from, const std::string& button) {
        std::string lines;
        for (int i = 0; i < 40; ++i) lines += ScriptLine(from + i, "press " + button);
        return lines;
    }
    static std::string DeclineTheBetterDonut(double from) { return AnswerTheBetterDonut(from, "button_NoThanks"); }

    double crashTime = 0;
    std::string CrashScript(double start = kStart) {
        const Game::LevelLayout& level1 = ShippedLevels().levels.at(0);
        const std::optional<float> lane = e2e::LaneIntoAnObstacle(level1);
        EXPECT_TRUE(lane) << "level 1 has no obstacle to steer into";
        crashTime = e2e::CrashTime(level1, lane.value_or(0), start);
        return e2e::CrashInto(lane.value_or(0), start);
    }
};

// The networks as shipped (the run starts late enough for their first rewarded ad), and
// networks that always fill.
struct ReviveCase {
    const char* name;
    bool shipped;
    double start;
};

class ReviveTest : public AdFlowsTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveTest, AReviveWatchedToTheEndContinuesTheLevelToItsWin) {
    const ReviveCase& c = GetParam();
    const std::string crash = CrashScript(c.start);
    const std::string script =
        crash + ScriptLine(crashTime + 1.5, "press button_Revive") + DeclineTheBetterDonut(crashTime + 10);
    const app_test::Run r = c.shipped ? Play(WriteFile("script.txt", script), 2,
                                             {"--ads", std::string(GLIMMERBAKE_SOURCE_DIR) + "/assets/config/ads.json"})
                                      : PlayWithAds(script, 2);
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err << r.out;
    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0]["result"], "failed");
    EXPECT_EQ(lines[1]["level"], 1) << "the revived run goes on in the same level";
    EXPECT_EQ(lines[1]["result"], "won") << r.out;
    EXPECT_EQ(AdActions("rewarded_video"), (std::vector<std::string>{"show", "reward_received"}));
    EXPECT_EQ(e2e::Having(AnalyticsLog().OfType("event"), "name", "Level_Revive").size(), 1u);
    EXPECT_EQ(Prefs({"get", "Level"}).out, std::string("2\n"));
    const std::vector<Record> revenue = AttributionLog().OfType("ad_revenue");
    ASSERT_FALSE(revenue.empty());
    EXPECT_EQ(revenue[0]["source"], "applovin_max_sdk");
}

INSTANTIATE_TEST_SUITE_P(Networks, ReviveTest,
                         ::testing::Values(ReviveCase{"AlwaysFilling", false, kStart},
                                           ReviveCase{"AsShipped", true, 15.0}),
                         [](const ::testing::TestParamInfo<ReviveCase>& info) { return std::string(info.param.name); });

TEST_F(AdFlowsTest, AReviveAdClosedEarlyFailsTheLevel) {
    const std::string crash = CrashScript();
    const std::string script =
        crash + ScriptLine(crashTime + 1.5, "press button_Revive") + ScriptLine(crashTime + 2.2, "press AdCloseButton");
    const app_test::Run r = PlayWithAds(script, 0);
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;
    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_EQ(lines[0]["result"], "failed");
    // Closed without the reward: the level fails again, and stays failed.
    EXPECT_EQ(e2e::Having(AnalyticsLog().OfType("progression"), "status", "fail").size(), 2u);
    EXPECT_TRUE(e2e::Having(AnalyticsLog().OfType("progression"), "status", "complete").empty());
    EXPECT_EQ(AdActions("rewarded_video"), (std::vector<std::string>{"show"}));
    EXPECT_TRUE(e2e::Having(AnalyticsLog().OfType("event"), "name", "Level_Revive").empty());
    EXPECT_EQ(Prefs({"get", "Restart"}).out, std::string("0\n"));
}

// Level 1's magnet pickup is taken for a rewarded ad: watched, the magnet comes; closed early,
// the run goes on without it. Either way the level is played to its end.
TEST_F(AdFlowsTest, AMagnetAdWatchedOrClosedEarlyLetsTheRunGoOn) {
    struct Case {
        const char* name;
        bool closeEarly;
        std::vector<std::string> actions;
    };
    for (const Case& c : {Case{"watched", false, {"show", "reward_received"}}, Case{"closed early", true, {"show"}}}) {
        SCOPED_TRACE(c.name);
        const Game::LevelLayout& level1 = ShippedLevels().levels.at(0);
        const Game::PlacedObject* magnet = level1.OfKind(Game::ObjectKind::Magnet).at(0);
        const e2e::PlanSettings s;
        const double reached = kStart + magnet->position.z / s.runSpeed;
        std::string script = e2e::StartLines(kStart, s) +
                             e2e::StrokeLines(kStart + (magnet->position.z - 20) / s.runSpeed, magnet->position.x, s);
        // Closing is allowed at once for a rewarded ad: a press every quarter second finds it up.
        if (c.closeEarly)
            for (int i = 0; i < 12; ++i) script += ScriptLine(reached - 1 + 0.25 * i, "press AdCloseButton");
        script += DeclineTheBetterDonut(reached + 3);
        ExpectOneLevelWonWithRewardedAds(script, c.actions);
    }
}

// Level 1 down its clear centre lane to the finish, where the better-donut offer is taken for an
// ad or declined; either way the level is won, and only the taken offer shows a rewarded ad.
TEST_F(AdFlowsTest, TheBetterDonutOfferIsTakenForAnAdOrDeclined) {
    struct Case {
        const char* button;
        std::vector<std::string> actions;
    };
    for (const Case& c : {Case{"button_ClaimBetter", {"show", "reward_received"}}, Case{"button_NoThanks", {}}}) {
        SCOPED_TRACE(c.button);
        const e2e::PlanSettings s;
        const std::string script = e2e::StartLines(kStart, s) + AnswerTheBetterDonut(kStart + 8, c.button);
        ExpectOneLevelWonWithRewardedAds(script, c.actions);
    }
}

// A boost whose price has grown past what coins may buy is bought for an ad: watched, the boost
// is granted and nothing is paid; closed early, nothing is granted.
TEST_F(AdFlowsTest, ABoostPricedForAnAdIsGrantedOnlyForAWatchedAd) {
    struct Case {
        bool closeEarly;
        std::size_t unlocked;
        std::vector<std::string> actions;
    };
    for (const Case& c : {Case{false, 1, {"show", "reward_received"}}, Case{true, 0, {"show"}}}) {
        SCOPED_TRACE(c.closeEarly ? "closed early" : "watched");
        std::filesystem::remove_all(dataDir());
        ASSERT_EQ(Prefs({"set", "Level", "4"}).exitCode, app::kExitOk);
        ASSERT_EQ(Prefs({"set", "SpeedPrice", "80"}).exitCode, app::kExitOk);
        std::string script = ScriptLine(kStart, "press ui_IncreaseSpeed");
        if (c.closeEarly) script += ScriptLine(kStart + 0.8, "press AdCloseButton");
        script += ScriptLine(kStart + 5, "quit");
        const app_test::Run r = PlayWithAds(script, 0);
        ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;
        EXPECT_EQ(AdActions("rewarded_video"), c.actions);
        EXPECT_EQ(e2e::Having(AnalyticsLog().OfType("design"), "path", "Unlock_Speed: Speed: Unlocked").size(),
                  c.unlocked);
        EXPECT_EQ(Prefs({"get", "Coins"}).out, std::string("100\n")) << "an ad costs no coins";
        EXPECT_EQ(Prefs({"get", "SpeedPrice"}).out, std::string("80\n"));
    }
}

// The daily prize claimed twice over for a rewarded ad: the doubled prize is paid.
TEST_F(AdFlowsTest, TheDailyDoubleIsPaidAfterTheAdIsWatched) {
    constexpr int kFirstPrize = 50;
    const std::string script = ScriptLine(kStart, "press button_DailyReward") +
                               ScriptLine(kStart + 1.5, "press button_DoubleClaim") + ScriptLine(kStart + 10, "quit");
    const app_test::Run r = PlayWithAds(script, 0);
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;
    EXPECT_FALSE(engine::Debug::Contains(e2e::MissedPress("button_DoubleClaim")));
    EXPECT_EQ(Prefs({"get", "Coins"}).out, std::to_string(100 + 2 * kFirstPrize) + "\n");
    EXPECT_EQ(Prefs({"get", "RewardDay"}).out, "1\n");
    EXPECT_EQ(AdActions("rewarded_video"), (std::vector<std::string>{"show", "reward_received"}));
    EXPECT_EQ(e2e::Having(AnalyticsLog().OfType("design"), "path", "Daily_Prize: Claimed: Double_Prize").size(), 1u);
}

// Interstitials only, of one network: the mediation one, or the direct one standing in for it.
struct CadenceCase {
    const char* name;
    const char* settings;
    const char* sdk;
    const char* watched;  // the design event of a closed interstitial
    const char* revenueSource;
};

class CadenceTest : public AdFlowsTest, public ::testing::WithParamInterface<CadenceCase> {};

// Every level a win: an interstitial follows each won level whose number is a multiple of
// "LevelPerAd", before the next level ends (it shows over the next level's menu).
TEST_P(CadenceTest, AnInterstitialFollowsTheWonLevelsAtTheConfiguredCadence) {
    const CadenceCase& c = GetParam();
    ASSERT_EQ(Prefs({"set", "LevelPerAd", "2"}).exitCode, app::kExitOk);
    e2e::ResetGameStatics();
    const app_test::Run r = app_test::RunApp({"--headless", "--autoplay", "--levels", "5", "--seed", "1", "--fixed-dt",
                                              "0.02", "--data-dir", dataDir().string(), "--ads",
                                              WriteFile("ads.json", c.settings).string()});
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;
    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 5u);
    for (const nlohmann::json& line : lines) ASSERT_EQ(line["result"], "won") << r.out;

    // The level last completed when each interstitial showed.
    std::vector<std::string> after;
    std::string completed;
    for (const Record& rec : AnalyticsLog().records) {
        if (rec["type"] == "progression" && rec["status"] == "complete") completed = rec["path1"];
        if (rec["type"] == "ad" && rec["ad_type"] == "interstitial" && rec["action"] == "show") {
            EXPECT_EQ(rec["sdk"], c.sdk);
            after.push_back(completed);
        }
    }
    EXPECT_EQ(after, (std::vector<std::string>{"Level 2", "Level 4"}));
    EXPECT_EQ(e2e::Having(AnalyticsLog().OfType("design"), "path", c.watched).size(), 2u);
    const std::vector<Record> revenue = AttributionLog().OfType("ad_revenue");
    ASSERT_FALSE(revenue.empty());
    for (const Record& rec : revenue) EXPECT_EQ(rec["source"], c.revenueSource);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, CadenceTest,
    ::testing::Values(CadenceCase{"Mediation", R"({
          "mediation": {"init_latency": 0.1, "rewarded": {"fill_rate": 0}, "app_open": {"fill_rate": 0},
            "banner": {"fill_rate": 0}, "mrec": {"fill_rate": 0},
            "interstitial": {"fill_rate": 1, "load_latency": [0.1, 0.1], "display_failure_rate": 0,
                             "duration": 1, "close_after": 1}},
          "direct": {"interstitial": {"fill_rate": 0}, "rewarded": {"fill_rate": 0}}})",
                                  "MaxAd", "AdWatched: AdWatched: Interstitial", "applovin_max_sdk"},
                      CadenceCase{"Direct", R"({
          "mediation": {"interstitial": {"fill_rate": 0}, "rewarded": {"fill_rate": 0}, "app_open": {"fill_rate": 0},
            "banner": {"fill_rate": 0}, "mrec": {"fill_rate": 0}},
          "direct": {"init_latency": 0.1, "rewarded": {"fill_rate": 0},
            "interstitial": {"fill_rate": 1, "load_latency": [0.1, 0.1], "display_failure_rate": 0,
                             "duration": 1, "close_after": 1}}})",
                                  "admob", "MyAdEvent: AdWatched: Interstitial", "admob_sdk"}),
    [](const ::testing::TestParamInfo<CadenceCase>& info) { return std::string(info.param.name); });

// The same seed and settings meet the same ads at the same moments and earn the same revenue;
// another seed meets others.
TEST_F(AdFlowsTest, TheSameSeedMeetsTheSameAds) {
    const auto run = [this](const std::string& folder, const std::string& seed) {
        e2e::ResetGameStatics();
        const std::filesystem::path data = dataDir() / folder;
        const app_test::Run r = app_test::RunApp(
            {"--headless", "--autoplay", "--levels", "5", "--seed", seed, "--data-dir", data.string()});
        EXPECT_EQ(r.exitCode, app::kExitOk) << r.err;
        std::string ads;
        for (const Record& rec : services::ReadJsonLines(data / services::LocalAnalyticsSink::kFileName).records)
            if (rec["type"] == "ad" || rec["type"] == "impression") ads += rec.dump() + "\n";
        for (const Record& rec : services::ReadJsonLines(data / services::LocalAttribution::kFileName).records)
            ads += rec.dump() + "\n";
        return ads;
    };
    const std::string first = run("first", "11");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run("again", "11"), first);
    EXPECT_NE(run("other", "12"), first);
}

// A long autopilot run with the networks as shipped meets every format, and both logs hold
// what it met: ad events, paid impressions and their revenue records.
TEST_F(AdFlowsTest, ALongAutopilotRunMeetsInterstitialsRewardedAdsAndBanners) {
    e2e::ResetGameStatics();
    const app_test::Run r = app_test::RunApp(
        {"--headless", "--autoplay", "--levels", "20", "--seed", "5", "--data-dir", dataDir().string()});
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;
    ASSERT_EQ(LevelLines(r.out).size(), 20u);
    const services::JsonLinesContents log = AnalyticsLog();
    ASSERT_FALSE(log.error) << *log.error;
    for (const char* type : {"interstitial", "rewarded_video"}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(e2e::Having(e2e::Having(log.OfType("ad"), "ad_type", type), "action", "show").empty());
    }
    EXPECT_FALSE(e2e::Having(log.OfType("ad"), "action", "reward_received").empty());
    std::set<std::string> formats;
    for (const Record& rec : e2e::Having(log.OfType("event"), "name", "ad_impression"))
        formats.insert(rec["params"]["ad_format"].get<std::string>());
    for (const char* f : {"INTER", "REWARDED", "BANNER"}) EXPECT_TRUE(formats.count(f)) << f;
    const std::vector<Record> revenue = AttributionLog().OfType("ad_revenue");
    ASSERT_FALSE(revenue.empty());
    for (const Record& rec : revenue) EXPECT_GT(rec["amount"].get<double>(), 0) << rec.dump();
}

}  // namespace
