#pragma once
// Whether a player can get through a level: the hand must reach the end of the track without
// touching an obstacle. The check works on the layout alone. The hand may change lanes between
// blockers that stand far enough apart along the track; blockers closer than that form one row
// that the hand must pass in a single lane.

#include <optional>
#include <vector>

#include "content/LevelLayout.h"
#include "content/TrackVolumes.h"

namespace Game {

struct RouteRules {
    // Half the width the hand needs, its own volume and a margin for an imprecise finger.
    float handHalfWidth = 1.0f;
    // Along the track, room the hand needs between two rows to move to another lane.
    float laneChangeGap = 6.0f;
    // Lanes tried, this far apart across the steering range.
    float laneStep = 0.5f;
    // Also steer clear of drops (which cost donuts, not the level).
    bool avoidDrops = true;
};

// One row of blockers and the lane the route takes through it.
struct RouteRow {
    TrackSpan z;
    float lane = 0;
};

// Whether the object ends the run (obstacles) or, under `rules`, is to be kept clear of (drops).
bool BlocksRoute(ObjectKind kind, const RouteRules& rules);

// The rows of blockers with a clear lane through each, nearest row first (empty when nothing
// blocks); none when some row leaves no lane free.
std::optional<std::vector<RouteRow>> FindRoute(const LevelLayout& layout, const RouteRules& rules = {});

// A lane the hand can hold from start to end without steering, if there is one (the centre first,
// then outwards).
std::optional<float> FindStraightLane(const LevelLayout& layout, const RouteRules& rules = {});

// Whether the lane at x clears every footprint.
bool LaneIsClear(float x, const std::vector<TrackFootprint>& blockers, const RouteRules& rules);

}  // namespace Game
