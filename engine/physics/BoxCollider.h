#pragma once
// A box volume: `size` around `center`, both in the object's local space. Its world bounds are
// the axis-aligned box around the rotated, scaled box.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(vec3 size, vec3 center = vec3(0), bool trigger = false);

    vec3 size() const { return size_; }
    void SetSize(vec3 s);

    LocalShape localShape() const override;

private:
    vec3 size_{1, 1, 1};
};

}  // namespace engine
