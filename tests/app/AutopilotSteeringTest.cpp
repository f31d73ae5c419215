/*
 * Feeds ChooseLane made-up sights and checks the x it picks to steer for. Most expectations are
 * ranges, because a case fixes what the lane has to avoid or reach and leaves the exact spot open.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/AutopilotSteering.h"

using namespace app;

namespace {

// A thing across x [xMin, xMax], from z to z + depth.
SeenThing Thing(SeenKind kind, float xMin, float xMax, float z, float depth = 1) {
    return {kind, xMin, xMax, z, z + depth};
}

Sight HandAt(float x, float z, std::vector<SeenThing> things) { return {engine::vec3(x, 0, z), std::move(things)}; }

struct LaneCase {
    std::string what;
    Sight sight;
    float current;
    float lo, hi;  // the chosen lane lies in [lo, hi]
};

TEST(AutopilotSteeringTest, ChoosesTheLaneThatKeepsClearAndCollects) {
    using K = SeenKind;
    // The bounds follow from the things' edges. In the wall case the gap runs from -1.1 to 1.1,
    // and staying within 0.3 of its middle leaves 0.8 on both sides. The donut from 2.5 to 3.5 may
    // be met from 0.8 outside either edge, hence 1.7 to 4.3. The first block could be passed on
    // both sides, but its left edge at -2 is nearer than its right one at 2.5.
    const LaneCase cases[] = {
        {"nothing ahead: stays", HandAt(2.5f, 0, {}), 2.5f, 2.5f, 2.5f},
        {"a block in the middle: goes round its nearer side with room",
         HandAt(0, 0, {Thing(K::Obstacle, -2, 2.5f, 6)}), 0, -5, -3.3f},
        {"a thief counts as a block", HandAt(3, 0, {Thing(K::Thief, 1.5f, 5, 6)}), 3, -5, 0.2f},
        {"a gate to one side: runs inside it", HandAt(0, 0, {Thing(K::Gate, -5, -1.5f, 15)}), 0, -5, -1.5f},
        {"a loose donut to one side: picks it up", HandAt(0, 0, {Thing(K::Donut, 2.5f, 3.5f, 10)}), 0, 1.7f, 4.3f},
        {"a gate behind a block close by: the block wins",
         HandAt(-3, 0, {Thing(K::Obstacle, -5, -1, 5), Thing(K::Gate, -5, -1, 8)}), -3, -0.2f, 5},
        {"a wall with a gap: threads the gap",
         HandAt(-4, 0, {Thing(K::Obstacle, -6, -1.1f, 5), Thing(K::Obstacle, 1.1f, 6, 5)}), -4, -0.3f, 0.3f},
        {"a block already passed: ignored", HandAt(0, 10, {Thing(K::Obstacle, -2, 2, 5, 2)}), 0, 0, 0},
        {"a block beyond the look-ahead: ignored", HandAt(0, 0, {Thing(K::Obstacle, -2, 2, 60)}), 0, 0, 0},
        {"a drop: kept clear of", HandAt(0, 0, {Thing(K::Drop, -1.5f, 1, 6)}), 0, 1.8f, 5},
        {"a block alongside: no sweeping through it to reach a gate",
         HandAt(0, 0, {Thing(K::Obstacle, 1, 3, -1, 3), Thing(K::Gate, 3.5f, 5, 4)}), 0, -1, 0.2f},
    };
    for (const LaneCase& c : cases) {
        const float lane = ChooseLane(c.sight, c.current);
        EXPECT_GE(lane, c.lo) << c.what;
        EXPECT_LE(lane, c.hi) << c.what;
    }
}

TEST(AutopilotSteeringTest, StaysWithinTheSteeringRange) {
    // Both things pull outwards: the gate starts at 6, and clearing the block's edge at 4.9 by 0.8
    // would take 5.7. The lane still has to stop at 5.
    const Sight sight = HandAt(4, 0, {{SeenKind::Gate, 6, 9, 10, 11}, {SeenKind::Obstacle, -9, 4.9f, 5, 6}});
    const float lane = ChooseLane(sight, 4);
    EXPECT_LE(std::abs(lane), 5.0f);
}

TEST(AutopilotSteeringTest, WithoutAHandKeepsTheLane) {
    // A default Sight has no hand, and the lane must come back exactly as given.
    EXPECT_EQ(ChooseLane(Sight{}, 1.5f), 1.5f);
}

}  // namespace
