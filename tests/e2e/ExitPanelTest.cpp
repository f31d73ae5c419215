// The back key in the middle of a run: the exit panel holds the game and the steering still for as
// long as it is up, and staying plays the level on to the very same end as a run never paused.

#include <filesystem>

#include "app/ExitCodes.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/RoutePlanner.h"

namespace {

using e2e::E2eTest;
using e2e::Having;
using e2e::ScriptLine;

TEST_F(E2eTest, StayingAfterALongPauseEndsTheLevelExactlyAsAnUnpausedRun) {
    // Level 1 is won down the centre, where the first drag leaves the hand.
    const e2e::PlanSettings s;
    const std::string run = e2e::StartLines(s.startTime, s);
    const app_test::Run plain = Play(WriteFile("plain.txt", run), 1);
    ASSERT_EQ(plain.exitCode, app::kExitOk) << plain.err;
    const std::vector<nlohmann::json> unpaused = LevelLines(plain.out);
    ASSERT_EQ(unpaused.size(), 1u) << plain.out;
    ASSERT_EQ(unpaused[0]["result"], "won") << unpaused[0].dump();

    std::filesystem::remove_all(dataDir());
    // Half way down the track a finger goes down, the back key opens the panel, and the finger
    // drags across the screen while the panel stays up for 20 s.
    const double back = s.startTime + 6;
    const std::string paused = run + ScriptLine(back - 0.5, "down 0.5 0.55") + ScriptLine(back, "key back") +
                               ScriptLine(back + 1, "move 0.9 0.55") + ScriptLine(back + 2, "up") +
                               ScriptLine(back + 20, "press button_Stay");
    const app_test::Run r = Play(WriteFile("paused.txt", paused), 1);
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;
    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    // The same cash, chain and coins, and the same game seconds from the first drag to the end.
    EXPECT_EQ(lines[0], unpaused[0]);
    EXPECT_FALSE(engine::Debug::Contains(e2e::MissedPress("button_Stay"))) << "the panel was still up to stay";

    const services::JsonLinesContents log = AnalyticsLog();
    ASSERT_FALSE(log.error) << *log.error;
    EXPECT_EQ(Having(log.OfType("design"), "path", "Game_Exit: Exit: Not Exited").size(), 1u);
}

}  // namespace
