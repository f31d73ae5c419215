/*
 * Hands the sphere's local centre and unscaled radius to the collider base.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

SphereCollider::SphereCollider(float radius, vec3 center, bool trigger)
    : Collider(center, trigger), radius_(radius) {}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    // Follows the store, so localShape() already gives the new radius.
    SettingsChanged();
}

LocalShape SphereCollider::localShape() const {
    LocalShape s;
    s.sphere = true;
    s.center = center();
    s.radius = radius_;
    return s;
}

}  // namespace engine
