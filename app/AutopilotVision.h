#pragma once
// What a player sees of the track: where the hand is and the things ahead of it, each known by
// its look (here, its tag) and by how much of the track it covers (its collider's box).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
class World;
}  // namespace engine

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

// The objects a look at the track starts from: the hand and the parents of the level's things.
// They are found once and kept, since looking them up by name and tag every frame would cost more
// than everything else the autopilot does. What stands under each parent is listed too, one list
// per child of the parent (a level), and a list is made again only when its part of the track
// changes shape, so a look reads short lists instead of walking the levels and comparing tags.
struct TrackView {
    engine::Ref<const engine::GameObject> hand;
    std::vector<engine::Ref<const engine::GameObject>> roots;
    int found = 0;  // how many of them were there when they were looked up

    // One of those found has been destroyed since (the scene was left or reloaded).
    bool lostSome() const;

    struct Listed {
        const engine::GameObject* obj;
        SeenKind kind;
        std::size_t firstCollider, colliderCount;
    };
    // The things of one subtree, active or not, in the order a walk down the tree meets them.
    struct Branch {
        const engine::Transform* top = nullptr;
        std::uint64_t version = 0;  // top's structure version when the list was made
        std::vector<Listed> listed;
        std::vector<const engine::Collider*> colliders;
    };
    // Per parent: the parent alone, then one branch per child.
    std::vector<std::vector<Branch>> branches;
    std::vector<std::uint64_t> rootVersions;
};

// How a thing with this tag looks to the player.
SeenKind KindOfTag(const std::string& tag);
// The object with this name, or with this tag: an active one if there is, else an inactive one,
// since what is hidden when it is looked up may show later.
const engine::GameObject* FindNamed(const engine::World& world, const std::string& name);
const engine::GameObject* FindTagged(const engine::World& world, const std::string& tag);
// Looks up the hand and the track's parents in the world as it is now.
TrackView FindTrack(const engine::World& world);
// The hand and every active thing on the track (the level's own objects, not the chain), into
// `sight`; the view's list is made again first when the track has changed shape.
void LookAtTrack(TrackView& view, Sight& sight);

}  // namespace app
