#include "engine/graphics/Light.h"

#include "engine/core/Transform.h"

namespace engine {

vec3 Light::direction() const { return transform().forward(); }

}  // namespace engine
