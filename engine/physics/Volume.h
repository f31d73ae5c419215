#pragma once
// A collider's shape in world space, as the overlap rules see it:
//  - sphere against sphere is exact;
//  - sphere against box tests the sphere against the box's world AABB (a rotated box counts as
//    the axis-aligned box around it);
//  - box against box compares the two world AABBs.
// Touching counts as overlapping.

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct Volume {
    Bounds bounds;  // for a sphere, the box around it
    bool sphere = false;
    vec3 sphereCenter{0, 0, 0};
    float sphereRadius = 0;

    static Volume Box(const Bounds& b);
    static Volume Sphere(vec3 center, float radius);

    // Whether the two shapes overlap by the rules above.
    bool Touches(const Volume& other) const;
    // Whether the shape overlaps the sphere (`center`, `radius`), by the same rules.
    bool TouchesSphere(vec3 center, float radius) const;
    // Distance along `ray` to the surface (exact for spheres, the AABB for boxes); false if it
    // misses, lies beyond `maxDistance`, or starts inside.
    bool Raycast(const Ray& ray, float maxDistance, float& distance) const;
};

}  // namespace engine
