#pragma once
// A collider's shape in its object's local space. Physics keeps a copy, so a collider that
// moved gets its world volume without its own object being read again.

#include "engine/core/Math.h"
#include "engine/physics/Volume.h"

namespace engine {

struct LocalShape {
    bool sphere = false;
    vec3 center{0, 0, 0};
    vec3 size{1, 1, 1};  // boxes
    float radius = 0;    // spheres

    // The world volume under `localToWorld`: a box becomes the AABB of the turned, scaled box;
    // a sphere's radius grows with the largest axis of `lossyScale`.
    Volume ToWorld(const glm::mat4& localToWorld, vec3 lossyScale) const;
};

}  // namespace engine
