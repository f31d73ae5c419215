/*
 * Answers overlap and ray queries on world shapes. Touches reduces any pair with a sphere to
 * TouchesSphere, whichever side the sphere is on, and compares boxes only when neither is one.
 */
#include "engine/physics/Volume.h"

#include <cmath>

namespace engine {

Volume Volume::Box(const Bounds& b) {
    Volume v;
    v.bounds = b;
    return v;
}

Volume Volume::Sphere(vec3 center, float radius) {
    Volume v;
    v.bounds = Bounds(center, vec3(2 * radius));
    v.sphere = true;
    v.sphereCenter = center;
    v.sphereRadius = radius;
    return v;
}

bool Volume::TouchesSphere(vec3 center, float radius) const {
    if (sphere) {
        vec3 d = center - sphereCenter;
        float r = radius + sphereRadius;
        // Comparing squares saves a root; <= makes touching count.
        return glm::dot(d, d) <= r * r;
    }
    return bounds.SqrDistance(center) <= radius * radius;
}

bool Volume::Touches(const Volume& other) const {
    if (other.sphere) return TouchesSphere(other.sphereCenter, other.sphereRadius);
    if (sphere) return other.TouchesSphere(sphereCenter, sphereRadius);
    return bounds.Intersects(other.bounds);
}

bool Volume::Raycast(const Ray& ray, float maxDistance, float& distance) const {
    float t = 0;
    if (sphere) {
        vec3 oc = ray.origin - sphereCenter;
        float c = glm::dot(oc, oc) - sphereRadius * sphereRadius;
        if (c <= 0) return false;  // starts inside
        float b = glm::dot(oc, ray.direction);
        float disc = b * b - c;
        // A positive b means the ray points away from the centre. The formula needs a unit
        // direction: from 5 units away, straight at radius 1, b = -5, c = 24, disc = 1 and t = 4.
        if (b > 0 || disc < 0) return false;
        t = -b - std::sqrt(disc);
    } else if (!bounds.IntersectRay(ray, t)) {
        return false;
    }
    if (t > maxDistance) return false;
    distance = t;
    return true;
}

}  // namespace engine
