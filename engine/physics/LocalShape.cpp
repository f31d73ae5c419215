#include "engine/physics/LocalShape.h"

#include <algorithm>

namespace engine {

Volume LocalShape::ToWorld(const glm::mat4& m, vec3 lossyScale) const {
    const vec3 c = vec3(m[3]) + vec3(m[0]) * center.x + vec3(m[1]) * center.y + vec3(m[2]) * center.z;
    if (sphere) {
        const vec3 s = glm::abs(lossyScale);
        return Volume::Sphere(c, radius * std::max(s.x, std::max(s.y, s.z)));
    }
    const vec3 h = size * 0.5f;
    // Each world axis gets the reach of the three turned, scaled half-edges along it.
    const vec3 e = glm::abs(vec3(m[0])) * h.x + glm::abs(vec3(m[1])) * h.y + glm::abs(vec3(m[2])) * h.z;
    return Volume::Box(Bounds::FromMinMax(c - e, c + e));
}

}  // namespace engine
