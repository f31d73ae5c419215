/*
 * Turns forces and velocities into motion of a transform, one fixed step at a time. AddForce
 * either changes velocity at once or gathers acceleration, which the next Integrate spends and
 * clears. The enable and disable hooks put the body on physics' list and take it off.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (physics_) physics_->Unregister(*this, true);
}

void Rigidbody::AddForce(vec3 force, ForceMode mode) {
    if (isKinematic) return;
    float m = std::max(mass, kMinMass);
    switch (mode) {
    case ForceMode::Force: pendingAcceleration_ += force / m; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: velocity += force / m; break;
    case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::MovePosition(vec3 position) { pendingPosition_ = position; }

void Rigidbody::Integrate(Transform& t, float dt, vec3 gravity) {
    // Comes before the kinematic return, so kinematic bodies are placed too.
    if (pendingPosition_) {
        t.SetPosition(*pendingPosition_);
        pendingPosition_.reset();
    }
    if (isKinematic) {
        pendingAcceleration_ = vec3(0);
        return;
    }
    velocity += ((useGravity ? gravity : vec3(0)) + pendingAcceleration_) * dt;
    pendingAcceleration_ = vec3(0);
    // Drag 2 at dt 0.02 keeps 0.96 of the velocity; the clamp stops a large drag * dt from
    // reversing it.
    if (drag > 0) velocity *= std::max(0.0f, 1.0f - drag * dt);
    // A body at rest leaves its transform (and so its colliders' cached bounds) untouched.
    if (velocity != vec3(0)) t.SetPosition(t.position() + velocity * dt);
    // Speed is also the divisor that makes the axis unit length, so zero must be skipped.
    if (float speed = glm::length(angularVelocity); speed > 0)
        t.SetRotation(math::AngleAxis(glm::degrees(speed * dt), angularVelocity / speed) * t.rotation());
}

void Rigidbody::OnEnable() { world().GetSystem<Physics>().Register(*this); }

void Rigidbody::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

void Rigidbody::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}

}  // namespace engine
