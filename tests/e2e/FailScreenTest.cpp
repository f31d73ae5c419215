#include "app/ExitCodes.h"
#include "tests/e2e/CrashRoute.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/RoutePlanner.h"

namespace {

using e2e::E2eTest;
using e2e::ScriptLine;

// What `glimmerbake prefs get KEY` answers: the stored value's line, or that the key is not stored.
struct Stored {
    bool stored;
    const char* out;
};
constexpr Stored kMissing{false, ""};

// How the attempt after the retry goes, and what "Level" and "Restart" are after it: a fail keeps
// the level index for the retry; a win advances the level and drops the retry.
struct RetryCase {
    const char* name;
    bool secondWins;
    const char* secondResult;
    Stored level;
    Stored restart;
};

class FailScreenRetryTest : public E2eTest, public ::testing::WithParamInterface<RetryCase> {};

// A crash on level 1 with no rewarded ad ready: the fail screen shows its game-over face only, so
// at the same moment a press of the revive button finds nothing on screen while the retry button
// is there and goes through the restart loader to a fresh attempt at the same level.
TEST_P(FailScreenRetryTest, ShowsOnlyTheGameOverPanelAndItsRetryPlaysTheSameLevel) {
    const RetryCase& c = GetParam();
    const Game::LevelLayout& level1 = ShippedLevels().levels.at(0);
    const std::optional<float> lane = e2e::LaneIntoAnObstacle(level1);
    ASSERT_TRUE(lane) << "level 1 has no obstacle to steer into";
    // The fail screen is up well within two seconds of the crash.
    const double retry = e2e::CrashTime(level1, *lane, 1.0) + 2;
    std::string second;
    if (c.secondWins) {
        e2e::PlanSettings settings;
        settings.startTime = retry + 1;
        std::string why;
        const std::optional<e2e::ReplayPlan> plan = e2e::PlanReplay(level1, why, settings);
        ASSERT_TRUE(plan) << why;
        second = plan->script;
    } else {
        second = e2e::CrashInto(*lane, retry + 1);
    }
    const std::string script = e2e::CrashInto(*lane, 1.0) + ScriptLine(retry, "press button_Revive") +
                               ScriptLine(retry, "press button_Retry") + second;
    const app_test::Run r = Play(WriteFile("retry.txt", script), 2);
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;

    EXPECT_TRUE(engine::Debug::Contains(e2e::MissedPress("button_Revive"))) << "the revive panel is hidden";
    EXPECT_FALSE(engine::Debug::Contains(e2e::MissedPress("button_Retry"))) << "the game-over panel is up";
    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[0]["result"], "failed") << lines[0].dump();
    EXPECT_EQ(lines[1]["level"], 1) << "the retry plays the failed level again";
    EXPECT_EQ(lines[1]["result"], c.secondResult) << lines[1].dump() << "\nscript:\n" << script;

    for (const auto& [key, expected] : {std::pair{"Level", c.level}, std::pair{"Restart", c.restart}}) {
        const app_test::Run got = Prefs({"get", key});
        EXPECT_EQ(got.exitCode, app::kExitOk) << key << ": " << got.err;
        EXPECT_EQ(e2e::FoundStored(got), expected.stored) << key << ": " << got.err;
        if (expected.stored) {
            EXPECT_EQ(got.out, expected.out) << key;
        }
    }
    EXPECT_EQ(e2e::Having(AnalyticsLog().OfType("progression"), "status", "start").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    SecondAttempt, FailScreenRetryTest,
    ::testing::Values(RetryCase{"FailsAgainAndTheRetryIsKept", false, "failed", kMissing, {true, "0\n"}},
                      RetryCase{"WinsAndTheRetryIsDropped", true, "won", {true, "2\n"}, kMissing}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

}  // namespace
