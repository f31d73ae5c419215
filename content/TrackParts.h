#pragma once
// Steps the track templates share: the object's trigger volume from the volume table, and the
// kinematic pieces that fall apart when a shielded hand breaks an obstacle.

#include <string>

#include "content/LevelLayout.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace engine {
class BoxCollider;
}

namespace Game {

// Gives `obj` the trigger box that the volume table holds for `object` (TrackVolumes.h) and `tag`.
engine::BoxCollider& AddTrackVolume(engine::GameObject& obj, const PlacedObject& object, const std::string& tag);
// A visual child with a kinematic body of its own, so it can be let fall.
engine::GameObject& AddPiece(engine::GameObject& parent, const std::string& name, const engine::Mesh& mesh,
                             engine::MaterialPtr material, engine::vec3 localPosition);

}  // namespace Game
