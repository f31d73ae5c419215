#pragma once
// An axis-aligned box in world space: what a collider's `bounds` reports and what the
// broadphase sorts and sweeps. Touching boxes count as intersecting.

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Bounds() = default;
    Bounds(vec3 center, vec3 size) : min_(center - size * 0.5f), max_(center + size * 0.5f) {}
    static Bounds FromMinMax(vec3 min, vec3 max);

    vec3 center() const { return (min_ + max_) * 0.5f; }
    vec3 size() const { return max_ - min_; }
    vec3 extents() const { return (max_ - min_) * 0.5f; }
    vec3 min() const { return min_; }
    vec3 max() const { return max_; }

    // Whether `p` lies inside or on the surface.
    bool Contains(vec3 p) const;
    // Whether the two boxes share at least a point.
    bool Intersects(const Bounds& other) const;
    // Grows the box just enough to take in `p` (or `other`).
    void Encapsulate(vec3 p);
    void Encapsulate(const Bounds& other);
    // The point of the box nearest to `p` (`p` itself when inside).
    vec3 ClosestPoint(vec3 p) const;
    float SqrDistance(vec3 p) const;
    // Distance along `ray` (direction of unit length) to where it enters the box; false if it misses
    // or starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;

private:
    vec3 min_{0, 0, 0};
    vec3 max_{0, 0, 0};
};

}  // namespace engine
