/*
 * Lists the mouth with the scene while enabled and derives its opening from the face beside it.
 */
#include "engine/graphics/Mouth.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/graphics/SceneGraphics.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

namespace engine {

SkinnedMeshRenderer* Mouth::face() const { return GetComponent<SkinnedMeshRenderer>(); }

float Mouth::opening() const {
    const SkinnedMeshRenderer* skin = face();
    if (!skin) return 0;
    // Starting from 0 covers a face with no blend shapes; weights of 30 and 80 give 0.8.
    float strongest = 0;
    for (float w : skin->blendShapeWeights()) strongest = std::max(strongest, w);
    return strongest / 100.0f;
}

void Mouth::OnEnable() { world().GetSystem<SceneGraphics>().mouths().Add(*this, listed_); }

void Mouth::OnDisable() { listed_.Leave(); }

}  // namespace engine
