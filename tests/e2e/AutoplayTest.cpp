/*
 * Runs the whole program headless under its autopilot and judges it by exit code and printed level
 * lines. Two runs with one seed must print the same text, and asking for the autopilot together
 * with an input script must be refused as a usage error.
 */
#include "app/ExitCodes.h"
#include "tests/e2e/E2eSupport.h"

namespace {

using e2e::E2eTest;

class AutoplayTest : public E2eTest {
protected:
    // A whole autopilot run of three levels, from a fresh data folder of its own.
    app_test::Run Autoplay(const std::string& folder, const std::string& seed) {
        e2e::ResetGameStatics();  // each run is a process of its own
        // The fixed time step and the separate data folder keep frame timing and progress saved by
        // an earlier run from changing the outcome.
        return app_test::RunApp({"--headless", "--autoplay", "--levels", "3", "--seed", seed, "--fixed-dt", "0.02",
                                 "--data-dir", (folder_ / folder).string()});
    }
};

TEST_F(AutoplayTest, PlaysThreeLevelsThroughAndTheSameSeedPlaysThemAlike) {
    const app_test::Run first = Autoplay("first", "7");
    ASSERT_EQ(first.exitCode, app::kExitOk) << first.err;
    const std::vector<nlohmann::json> lines = LevelLines(first.out);
    ASSERT_EQ(lines.size(), 3u) << first.out;
    int won = 0;
    for (const nlohmann::json& line : lines) {
        const std::string result = line["result"];
        EXPECT_TRUE(result == "won" || result == "failed") << line.dump();
        // The comparison adds 1 for a win and 0 for a failure; a lost level is acceptable as long
        // as one of the three is won.
        won += result == "won";
    }
    EXPECT_GE(won, 1) << first.out;

    const app_test::Run again = Autoplay("again", "7");
    ASSERT_EQ(again.exitCode, app::kExitOk) << again.err;
    EXPECT_EQ(again.out, first.out);
}

TEST_F(AutoplayTest, AReplayAndTheAutopilotCannotBothPlay) {
    const app_test::Run r = app_test::RunApp({"--headless", "--autoplay", "--input", WriteFile("s.txt", "1 up\n").string(),
                                              "--data-dir", dataDir().string()});
    EXPECT_EQ(r.exitCode, app::kExitUsage);
    EXPECT_NE(r.err.find("--autoplay"), std::string::npos) << r.err;
}

}  // namespace
