/*
 * Plans routes for small made-up tracks and checks both halves of the result, the lane changes and
 * the drags. Track and Cube build the layout, PlanReplay plans it, and Events reads the script
 * back through the replay parser, so the text must also be valid replay input. Events come in
 * threes of down, move and up; the first three are the start drag, so steering begins at index 3.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/ReplayScript.h"
#include "content/TrackVolumes.h"
#include "tests/e2e/RoutePlanner.h"

using namespace e2e;

namespace {

Game::LevelLayout Track(std::vector<Game::PlacedObject> objects) {
    Game::LevelLayout layout;
    // Set because a refusal puts the file name in front of its reason, and the refusal test looks
    // for it.
    layout.file = "test.json";
    layout.floorLength = 300;
    layout.objects = std::move(objects);
    return layout;
}

Game::PlacedObject Cube(float x, float z) {
    Game::PlacedObject cube;
    cube.kind = Game::ObjectKind::ObstacleCube;
    cube.position = {x, 0, z};
    return cube;
}

std::vector<app::ReplayEvent> Events(const std::string& script) {
    std::istringstream in(script);
    return app::ParseReplay(in, "plan");
}

TEST(RoutePlannerTest, AClearTrackIsPlayedInTheCentreWithOneSmallStartingDrag) {
    std::string why;
    const auto plan = PlanReplay(Track({}), why);
    ASSERT_TRUE(plan) << why;
    ASSERT_EQ(plan->changes.size(), 1u);
    EXPECT_EQ(plan->changes[0].lane, 0);
    const auto events = Events(plan->script);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, app::ReplayEvent::Kind::Down);
    EXPECT_NEAR(events[1].at.x - events[0].at.x, 0, 0.01) << "too small to leave the centre lane";
    EXPECT_EQ(events[2].kind, app::ReplayEvent::Kind::Up);
}

TEST(RoutePlannerTest, ABlockedCentreSendsTheHandToAnEdgeJustBeforeTheRow) {
    const PlanSettings settings;
    const Game::PlacedObject cube = Cube(0, 120);
    const auto footprint = Game::FootprintOf(cube);
    ASSERT_TRUE(footprint);
    std::string why;
    const auto plan = PlanReplay(Track({cube}), why, settings);
    ASSERT_TRUE(plan) << why;
    ASSERT_EQ(plan->changes.size(), 2u);
    EXPECT_EQ(plan->changes[1].lane, Game::TrackLimits::kSteerHalfWidth);
    // In the lane by the margin before the row at the steady speed; any slowing only makes it earlier.
    const double inLane = settings.startTime + (footprint->z.lo - settings.rowMargin) / settings.runSpeed;
    // A change carries the time its drags begin, so the edge's duration is added to get the
    // arrival.
    EXPECT_NEAR(plan->changes[1].time + EdgeDuration(settings), inLane, 1e-9);

    const auto events = Events(plan->script);
    ASSERT_EQ(events.size(), 3u + 6u) << "the start, then two strokes of down, move, up";
    EXPECT_EQ(events[3].at.x, 0.0f);
    EXPECT_EQ(events[4].at.x, 1.0f) << "a stroke across the whole screen, to the right";
    for (const auto& e : events) EXPECT_LE(e.time, inLane + 1e-3) << "times are written to the millisecond";
}

TEST(RoutePlannerTest, RowsInDifferentEdgesAreTakenInTurnAndTheEdgeIsKeptWhileItIsClear) {
    // Cubes at x = 4 block the right edge; at -4 the left; the centre is blocked throughout.
    std::string why;
    // At z 60 the left edge is the first clear lane tried. At 140 it is still clear, so no change
    // is recorded, and at 220 the cube at -4 sends the hand right: three entries, counting the
    // start.
    const auto plan = PlanReplay(Track({Cube(0, 60), Cube(4, 60), Cube(0, 140), Cube(0, 220), Cube(-4, 220)}), why);
    ASSERT_TRUE(plan) << why;
    std::vector<float> lanes;
    for (const LaneChange& c : plan->changes) lanes.push_back(c.lane);
    EXPECT_EQ(lanes, (std::vector<float>{0, -5, 5})) << "the left edge holds through the second row";
}

TEST(RoutePlannerTest, ALaneBetweenTheEdgesAndTheCentreIsReachedByAStrokeFromAnExactOne) {
    // The centre and both edges blocked at once; the route check finds the lane nearest the centre.
    const PlanSettings settings;
    std::string why;
    const auto plan = PlanReplay(Track({Cube(-4.5f, 80), Cube(0, 80), Cube(5, 80)}), why, settings);
    ASSERT_TRUE(plan) << why;
    ASSERT_EQ(plan->changes.size(), 2u);
    const float lane = plan->changes[1].lane;
    EXPECT_GT(std::abs(lane), 1) << lane;
    EXPECT_LT(std::abs(lane), 4) << lane;
    const auto events = Events(plan->script);
    ASSERT_EQ(events.size(), 6u) << "from the exact centre of the start, one stroke is enough";
    // Positions are written to four places, so the difference can be off by 0.0001 of the screen,
    // about 0.0015 units, well within 0.01.
    EXPECT_NEAR((events[4].at.x - events[3].at.x) * settings.screenWidthAtHand, lane, 0.01);
}

TEST(RoutePlannerTest, ALevelThatCannotBeWonOrLeavesNoTimeToSteerIsRefusedWithWhy) {
    // Five cubes two apart shut the whole width. The cube at z 5 starts at 4, so the hand is due
    // at 1 + 1.5 / 17 = 1.088 s and an edge move would have to begin at 0.953 s, before the run
    // starts.
    const std::pair<std::vector<Game::PlacedObject>, const char*> cases[] = {
        {{Cube(-4, 80), Cube(-2, 80), Cube(0, 80), Cube(2, 80), Cube(4, 80)}, "cannot be won"},
        {{Cube(0, 5)}, "no room to change lanes before the row at z 4 to 6"},
    };
    for (const auto& [objects, message] : cases) {
        std::string why;
        EXPECT_FALSE(PlanReplay(Track(objects), why));
        EXPECT_NE(why.find("test.json: "), std::string::npos) << why;
        EXPECT_NE(why.find(message), std::string::npos) << why;
    }
}

TEST(RoutePlannerTest, TheCentreIsFoundAgainFromAnEdgeByAMeasuredStroke) {
    const PlanSettings settings;
    std::string why;
    // With both edges shut at z 150 the planner falls back on the row's own lane, 0. The hand
    // leaves from the right edge, which is exact, so a single stroke of -5 is enough.
    const auto plan = PlanReplay(Track({Cube(0, 60), Cube(-3, 150), Cube(3, 150)}), why, settings);
    ASSERT_TRUE(plan) << why;
    ASSERT_EQ(plan->changes.size(), 3u);
    EXPECT_EQ(plan->changes[1].lane, 5);
    EXPECT_EQ(plan->changes[2].lane, 0);
    const auto events = Events(plan->script);
    ASSERT_GE(events.size(), 3u);
    const auto& down = events[events.size() - 3];
    const auto& move = events[events.size() - 2];
    EXPECT_NEAR((move.at.x - down.at.x) * settings.screenWidthAtHand, -5, 0.01) << "five to the left";
}

}  // namespace
