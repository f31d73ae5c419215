/*
 * Keeps the light in the scene's light list while it is enabled and takes its direction from the
 * transform.
 */
#include "engine/graphics/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

vec3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { world().GetSystem<SceneGraphics>().lights().Add(*this, listed_); }

void Light::OnDisable() { listed_.Leave(); }

}  // namespace engine
