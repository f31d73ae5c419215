#pragma once
// The trigger volumes of the track objects: one table that both the level builder and the route
// check read, so a level that passes the check is laid out exactly as it is built.

#include <optional>

#include <glm/vec3.hpp>

#include "content/LevelFile.h"
#include "content/LevelLayout.h"

namespace Game {

struct TrackLimits {
    static constexpr float kSteerHalfWidth = 5;  // the hand steers within x -5 to 5
    static constexpr float kFloorWidth = 2 * LevelFileLimits::kFloorHalfWidth;  // the floor and its sides
};

// A box in the space of the object that carries it.
struct TrackVolume {
    glm::vec3 size{1, 1, 1};
    glm::vec3 center{0, 0, 0};
};

// A closed interval along one axis of the track.
struct TrackSpan {
    float lo = 0;
    float hi = 0;
    bool Overlaps(const TrackSpan& o) const { return lo <= o.hi && o.lo <= hi; }
};

// How wide a gate-like volume at x is: it reaches across to the far edge of the steering range's
// half it stands in, so one gate at x 0 covers every lane and two at x ±2.5 share the track.
float LaneCoverWidth(float x);

// The trigger box the builder gives the object's volume, in the volume object's space (placed at
// the object's position and turn); none for kinds without a volume of their own (loose pickups
// carry the donut template's, the spinner and the finish character have none).
std::optional<TrackVolume> VolumeOf(const PlacedObject& object);

// The x and z the object's volume covers on the track, its turn about y included.
struct TrackFootprint {
    TrackSpan x;
    TrackSpan z;
};
std::optional<TrackFootprint> FootprintOf(const PlacedObject& object);

}  // namespace Game
