#pragma once
// A soft dark disc on the ground below the object, as wide as the widest shadow-casting mesh of
// its tree (up to maxRadius), fading as the object rises to fadeHeight above the ground. The
// ground is the nearest BlobShadowGround below, or the floor at height 0.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/SceneList.h"

namespace engine {

class BlobShadow : public Component {
public:
    float maxRadius = 3.0f;
    float fadeHeight = 8.0f;
    Color color{0.25f, 0.2f, 0.35f, 0.5f};  // right under the object; alpha fades with height

    void OnEnable() override;
    void OnDisable() override;

private:
    SceneListEntry<BlobShadow> listed_;
};

}  // namespace engine
