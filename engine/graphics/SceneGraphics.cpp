#include "engine/graphics/SceneGraphics.h"

namespace engine {

// It has no part in the frame's passes; the order only has to be some value.
SceneGraphics::SceneGraphics(World& world) : System(world, system_order::kEffects) {}

}  // namespace engine
