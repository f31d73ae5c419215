/*
 * Picks a lane that an obstacle blocks, writes the replay script that steers into it and estimates
 * when the hit comes. Lane choice and timing use the same route rules, so they agree on what
 * counts as an obstacle. Callers pass the lane found first, with one start time, to the other two.
 */
#include "tests/e2e/CrashRoute.h"

#include <algorithm>
#include <vector>

#include "content/TrackRoute.h"
#include "content/TrackVolumes.h"
#include "tests/e2e/RoutePlanner.h"

namespace e2e {

namespace {

// Only what ends the run is aimed at: drops cost donuts, not the level.
Game::RouteRules CrashRules() {
    Game::RouteRules rules;
    rules.avoidDrops = false;
    return rules;
}

}  // namespace

std::optional<float> LaneIntoAnObstacle(const Game::LevelLayout& layout) {
    const Game::RouteRules rules = CrashRules();
    std::vector<Game::TrackFootprint> obstacles;
    for (const Game::PlacedObject& o : layout.objects)
        if (Game::BlocksRoute(o.kind, rules))
            if (auto f = Game::FootprintOf(o)) obstacles.push_back(*f);
    // Centre comes last, so it is returned only when both edges are clear.
    for (float lane : {-Game::TrackLimits::kSteerHalfWidth, Game::TrackLimits::kSteerHalfWidth, 0.0f})
        if (!Game::LaneIsClear(lane, obstacles, rules)) return lane;
    return std::nullopt;
}

std::string CrashInto(float lane, double start) {
    const PlanSettings settings;
    std::string script = StartLines(start, settings);
    // Lane 0 needs no second drag, as the hand starts there.
    if (lane != 0) script += EdgeLines(start + 0.2, lane, settings);
    return script;
}

double CrashTime(const Game::LevelLayout& layout, float lane, double start) {
    const Game::RouteRules rules = CrashRules();
    // Stays the result's distance if nothing blocks the lane.
    float z = layout.floorLength;
    for (const Game::PlacedObject& o : layout.objects)
        if (Game::BlocksRoute(o.kind, rules))
            if (auto f = Game::FootprintOf(o); f && !Game::LaneIsClear(lane, {*f}, rules)) z = std::min(z, f->z.lo);
    // With runSpeed 17, start 1 and z 34 this gives 3.
    return start + z / PlanSettings{}.runSpeed;
}

}  // namespace e2e
