#pragma once
// Replays that steer the hand into an obstacle, for the runs that end on the fail screen.

#include <optional>
#include <string>

#include "content/LevelLayout.h"

namespace e2e {

// The edge lane (or the centre) whose first obstacle the hand meets, or none.
std::optional<float> LaneIntoAnObstacle(const Game::LevelLayout& layout);

// A run that starts at `start` and steers into the first obstacle of `lane` soon after.
std::string CrashInto(float lane, double start);

// When the hand, running from `start`, reaches the first obstacle of the lane at the steady speed.
double CrashTime(const Game::LevelLayout& layout, float lane, double start);

}  // namespace e2e
