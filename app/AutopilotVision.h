#pragma once
// What a player sees of the track: where the hand is and the things ahead of it, each known by
// its look (here, its tag) and by how much of the track it covers (its collider's box).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace app {

enum class SeenKind {
    Obstacle,  // ends the run
    Thief,     // takes donuts
    Drop,      // costs donuts
    Gate,      // decorates the donuts
    Donut,     // a loose donut to pick up
    Other,
};

// The ground a thing covers, in track coordinates: x across, z along the run.
struct SeenThing {
    SeenKind kind = SeenKind::Other;
    float xMin = 0, xMax = 0;
    float zMin = 0, zMax = 0;
};

struct Sight {
    std::optional<engine::vec3> hand;  // none while the hand is not on screen
    std::vector<SeenThing> things;     // what stands on the track, in no order
};

// How a thing with this tag looks to the player.
SeenKind KindOfTag(const std::string& tag);
// The hand and every active thing on the track (the level's own objects, not the chain).
Sight LookAtTrack(const engine::World& world);

}  // namespace app
