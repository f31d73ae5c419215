#pragma once
// A sphere volume of `radius` around `center` (local space). The radius grows with the largest
// axis of the object's lossy scale, so an unevenly scaled sphere stays a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, vec3 center = vec3(0), bool trigger = false);

    float radius() const { return radius_; }
    void SetRadius(float r);

    LocalShape localShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
