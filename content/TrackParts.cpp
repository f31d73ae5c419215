/*
 * Holds the two steps that track builders share: giving an object its trigger box, and adding a
 * mesh with a body of its own.
 */
#include "content/TrackParts.h"

#include <stdexcept>

#include "content/ObjectBuilder.h"
#include "content/TrackVolumes.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace Game {

engine::BoxCollider& AddTrackVolume(engine::GameObject& obj, const PlacedObject& object, const std::string& tag) {
    std::optional<TrackVolume> volume = VolumeOf(object);
    // Thrown before the object is touched. Donuts, dough, spinners and finish characters have no
    // volume and must not come here.
    if (!volume) throw std::logic_error("a " + std::string(KindName(object.kind)) + " has no trigger volume");
    obj.SetTag(tag);
    return obj.AddComponent<engine::BoxCollider>(volume->size, volume->center, true);
}

engine::GameObject& AddPiece(engine::GameObject& parent, const std::string& name, const engine::Mesh& mesh,
                             engine::MaterialPtr material, engine::vec3 localPosition) {
    engine::GameObject& piece = AddVisual(parent, name, mesh, std::move(material), localPosition);
    // Physics leaves a kinematic body where it is put, so the piece stays in place until this is
    // cleared.
    piece.AddComponent<engine::Rigidbody>().isKinematic = true;
    piece.AddComponent<engine::BlobShadow>();
    return piece;
}

}  // namespace Game
