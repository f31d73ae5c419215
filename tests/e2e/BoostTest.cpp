#include "app/ExitCodes.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/RoutePlanner.h"

namespace {

using e2e::E2eTest;
using e2e::Having;
using e2e::ScriptLine;

// The boosts and the magnet are on the level menu from level 4 on.
constexpr int kFirstBoostLevel = 4;

// The design events of the log with this path.
std::size_t DesignEvents(const services::JsonLinesContents& log, const std::string& path) {
    return Having(log.OfType("design"), "path", path).size();
}

// `glimmerbake prefs get KEY`, the stored value's line, or "missing" when it answers with the game's default.
std::string StoredOrMissing(const app_test::Run& get) { return e2e::FoundStored(get) ? get.out : "missing"; }

TEST_F(E2eTest, TheBoostsAreBoughtOnceWithCoinsThenOfferedForAnAd) {
    ASSERT_EQ(Prefs({"set", "Level", std::to_string(kFirstBoostLevel)}).exitCode, app::kExitOk);
    // 100 coins on a fresh install. Speed at 40 leaves 60 and doubles its price to 80, which is
    // past the cash limit, so its second press asks for an ad; score at 40 leaves 20; shield at
    // 40 is then more than the balance and asks for an ad too. The first magnet is free and its
    // button goes.
    const std::string script = ScriptLine(0.5, "press ui_IncreaseSpeed") + ScriptLine(0.6, "press ui_IncreaseSpeed") +
                               ScriptLine(0.7, "press ui_IncreaseScore") + ScriptLine(0.8, "press ui_Shield") +
                               ScriptLine(0.9, "press ui_magnetButton") + ScriptLine(1.0, "press ui_magnetButton") +
                               ScriptLine(1.2, "quit");
    const app_test::Run r = PlayScript(WriteFile("boosts.txt", script));
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;

    for (const char* button : {"ui_IncreaseSpeed", "ui_IncreaseScore", "ui_Shield"})
        EXPECT_FALSE(engine::Debug::Contains(e2e::MissedPress(button))) << button << " is on the level menu";
    EXPECT_TRUE(engine::Debug::Contains(e2e::MissedPress("ui_magnetButton"))) << "the free magnet hides its button";
    EXPECT_EQ(Prefs({"get", "Coins"}).out, "20\n");
    EXPECT_EQ(Prefs({"get", "SpeedPrice"}).out, "80\n");
    EXPECT_EQ(Prefs({"get", "ScorePrice"}).out, "80\n");
    EXPECT_EQ(StoredOrMissing(Prefs({"get", "ShieldPrice"})), "missing") << "the shield was not bought";
    EXPECT_EQ(Prefs({"get", "FirstMagnet"}).out, "0\n");

    const services::JsonLinesContents log = AnalyticsLog();
    ASSERT_FALSE(log.error) << *log.error;
    EXPECT_EQ(DesignEvents(log, "Unlock_Speed: Speed: Unlocked"), 1u) << "the ad was never watched";
    EXPECT_EQ(DesignEvents(log, "Unlock_Score: Score: Unlocked"), 1u);
    EXPECT_EQ(DesignEvents(log, "Unlock_Shield: Shield: Unlocked"), 0u);
    EXPECT_EQ(DesignEvents(log, "Unlock_Magnet: Magnet: Unlocked"), 1u);
    const auto speedLogged = Having(log.OfType("event"), "name", "Unlock_Speed");
    ASSERT_EQ(speedLogged.size(), 1u);
    EXPECT_EQ(speedLogged[0]["params"], nlohmann::ordered_json({{"Speed", "Unlocked"}}));
}

TEST_F(E2eTest, TheBoostsAreNotOnTheLevelMenuBeforeLevelFour) {
    ASSERT_EQ(Prefs({"set", "Level", std::to_string(kFirstBoostLevel - 1)}).exitCode, app::kExitOk);
    const std::string script = ScriptLine(0.5, "press ui_IncreaseSpeed") + ScriptLine(0.6, "press ui_magnetButton") +
                               ScriptLine(1.0, "quit");
    const app_test::Run r = PlayScript(WriteFile("boosts.txt", script));
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;

    EXPECT_TRUE(engine::Debug::Contains(e2e::MissedPress("ui_IncreaseSpeed")));
    EXPECT_TRUE(engine::Debug::Contains(e2e::MissedPress("ui_magnetButton")));
    EXPECT_EQ(Prefs({"get", "Coins"}).out, "100\n");
    EXPECT_EQ(StoredOrMissing(Prefs({"get", "SpeedPrice"})), "missing");
}

TEST_F(E2eTest, LevelFourIsWonWithTheSpeedBoostBoughtInItsLevelMenu) {
    const Game::LevelLayout& layout = ShippedLevels().levels.at(kFirstBoostLevel - 1);
    // The boost adds half a unit a second to the hand's speed until the first speed zone sets it
    // back; the plan runs at the boosted speed, so no lane change comes late.
    e2e::PlanSettings settings;
    settings.runSpeed += 0.5f;
    std::string why;
    const std::optional<e2e::ReplayPlan> plan = e2e::PlanReplay(layout, why, settings);
    ASSERT_TRUE(plan) << why;
    ASSERT_EQ(Prefs({"set", "Level", std::to_string(kFirstBoostLevel)}).exitCode, app::kExitOk);

    const std::string script = ScriptLine(settings.startTime - 0.5, "press ui_IncreaseSpeed") + plan->script;
    const app_test::Run r = Play(WriteFile("boosted.txt", script), 1);
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;
    EXPECT_FALSE(engine::Debug::Contains(e2e::MissedPress("ui_IncreaseSpeed")));
    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out << r.err;
    EXPECT_EQ(lines[0]["level"], kFirstBoostLevel);
    EXPECT_EQ(lines[0]["result"], "won") << lines[0].dump() << "\nscript:\n" << script;

    EXPECT_EQ(Prefs({"get", "SpeedPrice"}).out, "80\n");
    const services::JsonLinesContents log = AnalyticsLog();
    ASSERT_FALSE(log.error) << *log.error;
    const auto bought = Having(log.OfType("design"), "path", "Unlock_Speed: Speed: Unlocked");
    const auto started = Having(log.OfType("progression"), "status", "start");
    ASSERT_EQ(bought.size(), 1u);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_LT(bought[0].at("seq").get<std::int64_t>(), started[0].at("seq").get<std::int64_t>())
        << "bought in the level menu, before the run";
}

}  // namespace
