/*
 * Point, box and ray tests on a box kept as its lowest and highest corners. Nothing here reorders
 * the corners, so the tests rely on min not exceeding max on each axis. SqrDistance builds on
 * ClosestPoint, and IntersectRay on Contains.
 */
#include "engine/physics/Bounds.h"

#include <algorithm>
#include <limits>

namespace engine {

Bounds Bounds::FromMinMax(vec3 min, vec3 max) {
    Bounds b;
    b.min_ = min;
    b.max_ = max;
    return b;
}

bool Bounds::Contains(vec3 p) const {
    return glm::all(glm::greaterThanEqual(p, min_)) && glm::all(glm::lessThanEqual(p, max_));
}

bool Bounds::Intersects(const Bounds& o) const {
    return min_.x <= o.max_.x && o.min_.x <= max_.x && min_.y <= o.max_.y && o.min_.y <= max_.y &&
           min_.z <= o.max_.z && o.min_.z <= max_.z;
}

void Bounds::Encapsulate(vec3 p) {
    min_ = glm::min(min_, p);
    max_ = glm::max(max_, p);
}

void Bounds::Encapsulate(const Bounds& o) {
    min_ = glm::min(min_, o.min_);
    max_ = glm::max(max_, o.max_);
}

vec3 Bounds::ClosestPoint(vec3 p) const { return glm::clamp(p, min_, max_); }

float Bounds::SqrDistance(vec3 p) const {
    vec3 d = p - ClosestPoint(p);
    return glm::dot(d, d);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    if (Contains(ray.origin)) return false;
    // Starting at 0 rejects a box behind the ray, whose leave is negative.
    float enter = 0;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        if (d == 0) {
            // Parallel to this pair of faces: it has to run between them.
            if (o < min_[axis] || o > max_[axis]) return false;
            continue;
        }
        // With faces at 2 and 4, o = 5 and d = -1, t0 = 3 and t1 = 1; swapped, the ray is between
        // them from 1 to 3.
        float t0 = (min_[axis] - o) / d, t1 = (max_[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    distance = enter;
    return true;
}

}  // namespace engine
