/*
 * Ties a collider to physics and caches its world volume. Register sets physics_ and Unregister
 * clears it, so leaving more than once is harmless. Setters go through SettingsChanged, which
 * drops the cache and has physics read the shape again.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (physics_) physics_->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    SettingsChanged();
}

void Collider::SetCenter(vec3 c) {
    center_ = c;
    SettingsChanged();
}

void Collider::SettingsChanged() {
    // A shape change leaves the transform's version alone, so the cache must be dropped by hand.
    volumeVersion_ = 0;
    if (physics_) physics_->Invalidate(*this);
}

Volume Collider::volume() const {
    const Transform& t = transform();
    // Versions start at 1 and never repeat for a transform, so 0 never matches.
    const std::uint64_t version = t.changeVersion();
    if (version == volumeVersion_) return volume_;
    volume_ = localShape().ToWorld(t.localToWorldMatrix(), t.lossyScale());
    volumeVersion_ = version;
    return volume_;
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object; a disabled body is passed over and the climb continues.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->gameObject().GetComponent<Rigidbody>(); body && body->enabled()) return body;
    return nullptr;
}

void Collider::OnEnable() { world().GetSystem<Physics>().Register(*this); }

void Collider::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

void Collider::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}

}  // namespace engine
