#pragma once
// A mouth drawn on the face of the skinned mesh renderer of the same object: a dark flattened
// sphere low on the face's front (its local -z), opening with the face's strongest blend shape.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/SceneList.h"

namespace engine {

class SkinnedMeshRenderer;

class Mouth : public Component {
public:
    Color color{0.38f, 0.07f, 0.14f, 1.0f};

    // The face it sits on: the object's SkinnedMeshRenderer, or nullptr.
    SkinnedMeshRenderer* face() const;
    // How far the mouth is open, 0 to 1: the face's strongest blend-shape weight over 100.
    float opening() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    SceneListEntry<Mouth> listed_;
};

}  // namespace engine
