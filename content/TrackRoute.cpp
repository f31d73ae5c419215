/*
 * Searches a level layout for lanes that keep the hand clear of obstacles and, if the rules ask,
 * of drops. Footprints of the blocking objects are sorted along the track and grouped into rows,
 * and each row is then tested lane by lane. FindStraightLane skips the grouping and asks for one
 * lane past everything.
 */
#include "content/TrackRoute.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

std::vector<TrackFootprint> Blockers(const LevelLayout& layout, const RouteRules& rules) {
    std::vector<TrackFootprint> out;
    for (const PlacedObject& object : layout.objects)
        if (BlocksRoute(object.kind, rules))
            if (std::optional<TrackFootprint> f = FootprintOf(object)) out.push_back(*f);
    // Rows compares each blocker with the row so far and no other, so it depends on this order.
    std::sort(out.begin(), out.end(),
              [](const TrackFootprint& a, const TrackFootprint& b) { return a.z.lo < b.z.lo; });
    return out;
}

// Lanes from the centre outwards, so the plainest route is found first.
std::vector<float> Lanes(const RouteRules& rules) {
    std::vector<float> lanes{0};
    // The small addend saves a step lost to rounding: a quotient of 5.99999 still gives 6. The
    // step must be above zero.
    const int steps = int(std::floor(TrackLimits::kSteerHalfWidth / rules.laneStep + 1e-4f));
    for (int i = 1; i <= steps; ++i) {
        lanes.push_back(i * rules.laneStep);
        lanes.push_back(-i * rules.laneStep);
    }
    return lanes;
}

std::optional<float> ClearLane(const std::vector<TrackFootprint>& blockers, const RouteRules& rules) {
    for (float lane : Lanes(rules))
        if (LaneIsClear(lane, blockers, rules)) return lane;
    return std::nullopt;
}

// Blockers in z order grouped into rows: a blocker starting within the lane-change gap of the row
// so far joins it.
std::vector<std::vector<TrackFootprint>> Rows(const std::vector<TrackFootprint>& sorted, float gap) {
    std::vector<std::vector<TrackFootprint>> rows;
    float rowEnd = 0;
    for (const TrackFootprint& f : sorted) {
        // With a gap of 6, a row ending at 10 still takes in a blocker starting at 16, but not one
        // at 16.1. Rows can chain: 0 to 2, 7 to 9 and 14 to 16 form one row.
        if (rows.empty() || f.z.lo > rowEnd + gap) {
            rows.emplace_back();
            rowEnd = f.z.hi;
        }
        // A long blocker may end after later ones, so the row's end must never move back.
        rowEnd = std::max(rowEnd, f.z.hi);
        rows.back().push_back(f);
    }
    return rows;
}

}  // namespace

bool BlocksRoute(ObjectKind kind, const RouteRules& rules) {
    switch (kind) {
        case ObjectKind::ObstacleCube:
        case ObjectKind::ObstacleCharacter:
        case ObjectKind::ObstacleBreakable: return true;
        case ObjectKind::Drop: return rules.avoidDrops;
        default: return false;
    }
}

// Looks at x alone; the caller chooses which stretch of track the blockers come from. With no
// blockers every lane is clear.
bool LaneIsClear(float x, const std::vector<TrackFootprint>& blockers, const RouteRules& rules) {
    const TrackSpan hand{x - rules.handHalfWidth, x + rules.handHalfWidth};
    return std::none_of(blockers.begin(), blockers.end(),
                        [&](const TrackFootprint& f) { return f.x.Overlaps(hand); });
}

std::optional<std::vector<RouteRow>> FindRoute(const LevelLayout& layout, const RouteRules& rules) {
    std::vector<RouteRow> route;
    for (const std::vector<TrackFootprint>& row : Rows(Blockers(layout, rules), rules.laneChangeGap)) {
        // Chosen without regard to the previous row's lane, since the gap between rows is taken as
        // room enough for any change.
        std::optional<float> lane = ClearLane(row, rules);
        if (!lane) return std::nullopt;
        TrackSpan z = row.front().z;
        for (const TrackFootprint& f : row) z = {std::min(z.lo, f.z.lo), std::max(z.hi, f.z.hi)};
        route.push_back({z, *lane});
    }
    return route;
}

std::optional<float> FindStraightLane(const LevelLayout& layout, const RouteRules& rules) {
    return ClearLane(Blockers(layout, rules), rules);
}

}  // namespace Game
