// The route check: rows of blockers, a clear lane through each, and levels that leave none.

#include <gtest/gtest.h>

#include "content/TrackRoute.h"
#include "tests/content/TrackTestSupport.h"

namespace track_test {
namespace {

using Game::DropSettings;
using Game::FindRoute;
using Game::FindStraightLane;
using Game::ObjectKind;

TEST(TrackRoute, NothingInTheWayGoesStraightDownTheMiddle) {
    auto layout = Layout({Placed(ObjectKind::GateCream, 0, 50), Placed(ObjectKind::Thief, 3.5f, 80)});
    EXPECT_EQ(FindStraightLane(layout), 0.0f);
    auto route = FindRoute(layout);
    ASSERT_TRUE(route);
    EXPECT_TRUE(route->empty());
}

struct RouteCase {
    const char* name;
    std::vector<Game::PlacedObject> objects;
    bool passable;
    bool straight;  // one lane holds from start to end
};

class RouteCases : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteCases, FindsAWayWhenThereIsOne) {
    const RouteCase& c = GetParam();
    auto layout = Layout(c.objects);
    EXPECT_EQ(FindRoute(layout).has_value(), c.passable);
    EXPECT_EQ(FindStraightLane(layout).has_value(), c.straight);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RouteCases,
    ::testing::Values(
        RouteCase{"CubeInTheMiddle", {Placed(ObjectKind::ObstacleCube, 0, 50)}, true, true},
        // Walls at ±3 reach from ±1 to ±5: the hand, 2 wide, fits nowhere between them.
        RouteCase{"WallsOnBothSides",
                  {Placed(ObjectKind::ObstacleBreakable, -3, 50), Placed(ObjectKind::ObstacleBreakable, 3, 50)},
                  false, false},
        // The same walls far apart along the track: the hand changes lanes between them.
        RouteCase{"WallsFarApart",
                  {Placed(ObjectKind::ObstacleBreakable, -3, 50), Placed(ObjectKind::ObstacleBreakable, 3, 80)},
                  true, false},
        RouteCase{"SlalomNeedsSteering",
                  {Placed(ObjectKind::ObstacleBreakable, -3, 50), Placed(ObjectKind::ObstacleCube, 0, 80),
                   Placed(ObjectKind::ObstacleBreakable, 3, 110)},
                  true, false},
        // Too close along the track to steer between: they make one row with no gap in it.
        RouteCase{"WallsTooCloseToSteerBetween",
                  {Placed(ObjectKind::ObstacleBreakable, -3, 50), Placed(ObjectKind::ObstacleBreakable, 3, 54)},
                  false, false},
        RouteCase{"DropAcrossEveryLane", {Placed(ObjectKind::Drop, 0, 50, DropSettings{8})}, false, false},
        RouteCase{"DropOnOneSide", {Placed(ObjectKind::Drop, 3, 50, DropSettings{8})}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrackRoute, RowsComeNearestFirstWithTheLaneTaken) {
    auto layout = Layout({Placed(ObjectKind::ObstacleBreakable, 3, 110), Placed(ObjectKind::ObstacleBreakable, -3, 50)});
    auto route = FindRoute(layout);
    ASSERT_TRUE(route);
    ASSERT_EQ(route->size(), 2u);
    EXPECT_FLOAT_EQ(route->at(0).z.lo, 49.5f);
    EXPECT_FLOAT_EQ(route->at(0).z.hi, 50.5f);
    EXPECT_GE(route->at(0).lane, 0.0f);
    EXPECT_LE(route->at(1).lane, 0.0f);
}

TEST(TrackRoute, DropsBlockOnlyWhenTheyAreToBeAvoided) {
    auto layout = Layout({Placed(ObjectKind::Drop, 0, 50, DropSettings{8})});
    EXPECT_FALSE(FindRoute(layout));
    EXPECT_TRUE(FindRoute(layout, {.avoidDrops = false}));
}

TEST(TrackRoute, TurnedObstacleBlocksAlongItsTurnedExtent) {
    // A wall 4 wide and 1 deep, turned a quarter, is 1 wide and 4 deep.
    auto wall = Placed(ObjectKind::ObstacleBreakable, 0, 50);
    wall.rotationY = 90;
    auto footprint = Game::FootprintOf(wall);
    ASSERT_TRUE(footprint);
    EXPECT_NEAR(footprint->x.hi - footprint->x.lo, 1.0f, 1e-4f);
    EXPECT_NEAR(footprint->z.hi - footprint->z.lo, 4.0f, 1e-4f);
    EXPECT_TRUE(Game::LaneIsClear(2.0f, {*footprint}, {}));
    EXPECT_FALSE(Game::LaneIsClear(1.0f, {*footprint}, {}));
}

}  // namespace
}  // namespace track_test
