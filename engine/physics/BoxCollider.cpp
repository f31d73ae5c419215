/*
 * Supplies the box shape; a new size goes through SettingsChanged so the cached volume and
 * physics' copy are renewed.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

BoxCollider::BoxCollider(vec3 size, vec3 center, bool trigger)
    : Collider(center, trigger), size_(size) {}

void BoxCollider::SetSize(vec3 s) {
    size_ = s;
    SettingsChanged();
}

LocalShape BoxCollider::localShape() const {
    LocalShape s;
    s.center = center();
    s.size = size_;
    return s;
}

}  // namespace engine
