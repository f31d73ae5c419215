#pragma once
// The hand's looks: six glove variants (one shown at a time) and the back of the hand with its
// trail. They live on an object of their own that follows the hand (HandFollower), because the
// hand's own child 0 is kept for the starting donut.

#include <vector>

#include "content/ContentMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game {

struct HandVisual {
    std::vector<engine::Ref<engine::GameObject>> variants;  // by hand index
    engine::Ref<engine::GameObject> back;                   // mesh and trail renderers
};

// Builds the hand variants 0-5 and the back of the hand under `parent`; only variant `shown` is active.
HandVisual BuildHandVisual(engine::GameObject& parent, const ContentMaterials& materials, int shown);

}  // namespace Game
