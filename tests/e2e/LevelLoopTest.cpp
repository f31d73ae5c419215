#include "app/ExitCodes.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/RoutePlanner.h"

namespace {

using e2e::E2eTest;

TEST_F(E2eTest, OneRunPlaysLevelAfterLevelThroughTheLevelLoop) {
    // Level 1 is over within 30 s of the program's start (about 22 s of run after the drag at 1 s,
    // then the win screen); level 2's planned run starts at 40 s, in the fresh gameplay scene that
    // follows the win.
    const double secondStart = 40;
    std::string why;
    e2e::PlanSettings first, second;
    second.startTime = secondStart;
    const auto plan1 = e2e::PlanReplay(ShippedLevels().levels.at(0), why, first);
    ASSERT_TRUE(plan1) << why;
    const auto plan2 = e2e::PlanReplay(ShippedLevels().levels.at(1), why, second);
    ASSERT_TRUE(plan2) << why;

    const app_test::Run r = Play(WriteFile("two.txt", plan1->script + plan2->script), 2);
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;
    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_LT(first.startTime + lines[0]["time"].get<double>() + 5, secondStart) << "level 1 ended in time";
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[0]["result"], "won");
    EXPECT_EQ(lines[1]["level"], 2);
    EXPECT_EQ(lines[1]["result"], "won") << lines[1].dump();
    EXPECT_GT(lines[1]["coins"].get<int>(), lines[0]["coins"].get<int>()) << "the balance carries over";
    EXPECT_EQ(Prefs({"get", "Level"}).out, "3\n");

    const auto progression = AnalyticsLog().OfType("progression");
    std::vector<std::string> paths;
    for (const services::Record& p : progression)
        paths.push_back(p["status"].get<std::string>() + " " + p["path1"].get<std::string>());
    EXPECT_EQ(paths,
              (std::vector<std::string>{"start Level 1", "complete Level 1", "start Level 2", "complete Level 2"}));
}

}  // namespace
