#include <locale>
#include <sstream>

#include "app/ExitCodes.h"
#include "content/TrackRoute.h"
#include "tests/e2e/CrashRoute.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/RoutePlanner.h"

namespace {

using e2e::CrashInto;
using e2e::CrashTime;
using e2e::E2eTest;
using e2e::Having;
using e2e::LaneIntoAnObstacle;
using services::Record;

// Where a record sits in the log, by its sequence number.
std::int64_t SeqOf(const Record& r) { return r.at("seq").get<std::int64_t>(); }

// The level's cash pickup: a drag out to it shortly before and back to the centre just after.
std::string DragToTheCashAndBack(const Game::LevelLayout& level) {
    const std::vector<const Game::PlacedObject*> cash = level.OfKind(Game::ObjectKind::Cash);
    if (cash.empty()) return "";
    const e2e::PlanSettings s;
    const glm::vec3 at = cash.front()->position;
    return e2e::StartLines(s.startTime, s) +
           e2e::StrokeLines(s.startTime + (at.z - 6) / s.runSpeed, at.x, s) +
           e2e::StrokeLines(s.startTime + (at.z + 3) / s.runSpeed, -at.x, s);
}

TEST_F(E2eTest, LevelOneIsWonByADragToTheCashAndTheWinIsStoredAndReported) {
    // Level 1 leaves the centre lane clear of obstacles. The hand starts there; down the centre it
    // collects the loose donuts and the dough and passes every gate standing in the centre on its
    // way to the finish. On the way the drag takes it out to the cash pickup and back.
    const Game::LevelLayout& level1 = ShippedLevels().levels.at(0);
    ASSERT_EQ(Game::FindStraightLane(level1), 0.0f) << "level 1 is meant to be winnable down the centre";
    const std::string script = DragToTheCashAndBack(level1);
    ASSERT_FALSE(script.empty()) << "level 1 has no cash pickup";
    const app_test::Run r = Play(WriteFile("cash.txt", script), 1);
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;

    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const nlohmann::json& line = lines[0];
    EXPECT_EQ(line["level"], 1);
    EXPECT_EQ(line["result"], "won") << line.dump();
    // The level cash starts at 1; every donut that joins pays its price, every decoration its bonus,
    // each customer the donut handed over, and the character eats the rest at a rising multiplier.
    // Down the centre of level 1 that comes to 286 with 5 donuts at the finish (pinned from a run:
    // it moves with level_01.json and with the prices); the cash pickup adds exactly 2.
    EXPECT_EQ(line["cash"], 286 + 2) << line.dump();
    EXPECT_EQ(line["chain"], 5) << line.dump();
    // Nothing is sold down the centre, so the plain payout of the cash is all that joined the 100
    // coins of a fresh install.
    EXPECT_EQ(line["coins"].get<int>(), 100 + line["cash"].get<int>()) << line.dump();
    EXPECT_GT(line["time"].get<double>(), 200 / 17.0) << "most of the track at 17 units a second";

    // The store, read as a player would: the next level is 2 and no retry is pending.
    EXPECT_EQ(Prefs({"get", "Level"}).out, "2\n");
    EXPECT_EQ(Prefs({"get", "Coins"}).out, std::to_string(line["coins"].get<int>()) + "\n");
    EXPECT_FALSE(e2e::FoundStored(Prefs({"get", "Restart"})));

    // The analytics log: the session, the level's start, its logged events and its completion, in order.
    const services::JsonLinesContents log = AnalyticsLog();
    ASSERT_FALSE(log.error) << *log.error;
    EXPECT_TRUE(log.damaged.empty());
    ASSERT_FALSE(log.records.empty());
    EXPECT_EQ(log.records.front()["type"], "session_start");
    const auto progression = log.OfType("progression");
    const auto starts = Having(progression, "status", "start");
    const auto completes = Having(progression, "status", "complete");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["path1"], "Level 1");
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(completes[0]["path1"], "Level 1");
    EXPECT_EQ(completes[0]["path2"], "Score " + std::to_string(line["coins"].get<int>()));
    EXPECT_TRUE(Having(progression, "status", "fail").empty());

    const auto events = log.OfType("event");
    const auto levelStart = Having(events, "name", "Level_Start");
    const auto levelEnd = Having(events, "name", "Level_End");
    ASSERT_EQ(levelStart.size(), 1u) << "logged, since the local analytics platform is always usable";
    ASSERT_EQ(levelEnd.size(), 1u);
    EXPECT_EQ(levelStart[0]["params"], nlohmann::ordered_json({{"Level", 1}}));
    EXPECT_EQ(levelEnd[0]["params"], nlohmann::ordered_json({{"Level", 1}}));
    EXPECT_LT(SeqOf(starts[0]), SeqOf(levelStart[0]));
    EXPECT_LT(SeqOf(levelStart[0]), SeqOf(levelEnd[0]));
    EXPECT_LT(SeqOf(levelEnd[0]), SeqOf(completes[0]));
    // A plain win of level 1 opens no panel that reports a choice, so it sends no design event.
    EXPECT_TRUE(log.OfType("design").empty()) << log.OfType("design").front().dump();
}

TEST_F(E2eTest, SteeringIntoAnObstacleFailsTheLevelAndKeepsItForTheRetry) {
    const Game::LevelLayout& level1 = ShippedLevels().levels.at(0);
    const std::optional<float> lane = LaneIntoAnObstacle(level1);
    ASSERT_TRUE(lane) << "level 1 has no obstacle to steer into";
    const app_test::Run r = Play(WriteFile("crash.txt", CrashInto(*lane, 1.0)), 1);
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;

    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[0]["result"], "failed") << lines[0].dump();

    // Level 1 is the level object of index 0; the retry plays it again and the level does not advance.
    EXPECT_EQ(Prefs({"get", "Restart"}).out, "0\n");
    EXPECT_NE(Prefs({"get", "Level"}).out, "2\n");
    const auto fails = Having(AnalyticsLog().OfType("progression"), "status", "fail");
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0]["path1"], "Level 1");
}

TEST_F(E2eTest, TheRetryButtonOfTheFailScreenPlaysTheLevelAgain) {
    const Game::LevelLayout& level1 = ShippedLevels().levels.at(0);
    const std::optional<float> lane = LaneIntoAnObstacle(level1);
    ASSERT_TRUE(lane) << "level 1 has no obstacle to steer into";
    // The fail screen is up well within two seconds of the crash; the second attempt starts a
    // second after the retry.
    const double retry = CrashTime(level1, *lane, 1.0) + 2;
    std::ostringstream press;
    press.imbue(std::locale::classic());
    press << std::fixed << retry << " press button_Retry\n";
    const std::string script = CrashInto(*lane, 1.0) + press.str() + CrashInto(*lane, retry + 1);
    const app_test::Run r = Play(WriteFile("retry.txt", script), 2);
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;

    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    for (const nlohmann::json& line : lines) {
        EXPECT_EQ(line["level"], 1);
        EXPECT_EQ(line["result"], "failed") << line.dump();
    }
    EXPECT_EQ(Having(AnalyticsLog().OfType("progression"), "status", "start").size(), 2u) << "started twice";
}

}  // namespace
