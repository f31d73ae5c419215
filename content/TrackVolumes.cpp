#include "content/TrackVolumes.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace Game {

namespace {

// A volume standing on the floor: `size` with its base at the object's origin.
TrackVolume Standing(glm::vec3 size) { return {size, {0, size.y / 2, 0}}; }
// A volume around the object's origin (things that float: cash, magnets).
TrackVolume Around(glm::vec3 size) { return {size, {0, 0, 0}}; }

constexpr float kGateHeight = 3;
constexpr float kGateDepth = 2;

}  // namespace

float LaneCoverWidth(float x) {
    constexpr float kNarrowest = 2.5f;
    return std::max(kNarrowest, 2 * (TrackLimits::kSteerHalfWidth - std::abs(x)));
}

std::optional<TrackVolume> VolumeOf(const PlacedObject& object) {
    const float x = object.position.x;
    switch (object.kind) {
        case ObjectKind::Donut:
        case ObjectKind::Dough:
        case ObjectKind::Spinner:
        case ObjectKind::FinishCharacter: return std::nullopt;
        case ObjectKind::Cash: return Around({1.2f, 1.2f, 1.2f});
        case ObjectKind::Magnet: return Around({1.6f, 1.6f, 1.6f});
        case ObjectKind::ObstacleCube: return Standing({2, 2, 2});
        case ObjectKind::ObstacleCharacter: return Standing({1.6f, 2.6f, 1.2f});
        case ObjectKind::ObstacleBreakable: return Standing({4, 2.4f, 1});
        case ObjectKind::Drop:
            return Standing({LaneCoverWidth(x), 2, object.Settings<DropSettings>().length});
        case ObjectKind::Sell:
        case ObjectKind::Shop:
        case ObjectKind::Customer: return Standing({3, 3, 2});
        case ObjectKind::Thief: return Standing({2.5f, 3, 2});
        case ObjectKind::Unicorn: return Standing({2.5f, 1, 2.5f});
        case ObjectKind::GateFry:
        case ObjectKind::GateJuice:
        case ObjectKind::GateCream:
        case ObjectKind::GateTopping:
        case ObjectKind::GatePlate:
        case ObjectKind::GateShape:
        case ObjectKind::GateDough:
        case ObjectKind::Pack:
        case ObjectKind::EndingGate: return Standing({LaneCoverWidth(x), kGateHeight, kGateDepth});
        // The finish lines stop whatever runs down the track, so they span the whole floor.
        case ObjectKind::FinishLine: return Standing({TrackLimits::kFloorWidth, kGateHeight, 1.5f});
        case ObjectKind::EndLine: return Standing({TrackLimits::kFloorWidth, 4, 2});
    }
    return std::nullopt;
}

std::optional<TrackFootprint> FootprintOf(const PlacedObject& object) {
    std::optional<TrackVolume> volume = VolumeOf(object);
    if (!volume) return std::nullopt;
    // Turned about y, the box's corners reach |cos| and |sin| of each half extent along each axis.
    const float a = glm::radians(object.rotationY);
    const float c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    const glm::vec3 half = volume->size / 2.0f;
    const float halfX = c * half.x + s * half.z;
    const float halfZ = s * half.x + c * half.z;
    // Left-handed, a turn of a about y carries local (x, z) to (x cos a + z sin a, -x sin a + z cos a).
    const glm::vec3 k = volume->center;
    const float cx = object.position.x + k.x * std::cos(a) + k.z * std::sin(a);
    const float cz = object.position.z - k.x * std::sin(a) + k.z * std::cos(a);
    return TrackFootprint{{cx - halfX, cx + halfX}, {cz - halfZ, cz + halfZ}};
}

}  // namespace Game
