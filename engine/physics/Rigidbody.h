#pragma once
// A body that physics moves. Dynamic bodies (not kinematic) are integrated every fixed step:
// velocity picks up gravity (when useGravity) and the forces added since the last step, drag
// slows it, then position += velocity * dt and the rotation turns by angularVelocity * dt.
// Kinematic bodies are only moved by game code (or MovePosition) and ignore forces and gravity;
// their velocity is kept but not applied. A disabled Rigidbody neither moves nor counts as a
// body for its colliders.
//
// There is no collision response: bodies pass through each other and through solid colliders.
// Nothing in the game needs bodies to bounce or rest; a body exists to be moved and to make
// its colliders report trigger contacts (see Collider.h).

#include <cstddef>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Physics;
class Transform;

enum class ForceMode {
    Force,           // newtons: mass matters, applied over the next step
    Acceleration,    // units/s²: mass ignored, applied over the next step
    Impulse,         // newton-seconds: velocity changes at once by impulse / mass
    VelocityChange,  // units/s: velocity changes at once, mass ignored
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    bool isKinematic = false;
    bool useGravity = true;
    // Whether this body's colliders count as "having a body" for trigger contacts.
    bool detectCollisions = true;
    vec3 velocity{0, 0, 0};         // units per second, world space
    vec3 angularVelocity{0, 0, 0};  // radians per second about a world axis
    float mass = 1.0f;              // anything below kMinMass counts as kMinMass
    float drag = 0.0f;              // fraction of velocity lost per second

    static constexpr float kMinMass = 1e-7f;

    // Pushes a dynamic body; a kinematic body ignores it.
    void AddForce(vec3 force, ForceMode mode = ForceMode::Force);
    // Places the body at `position` (world) during the next physics step, before it is
    // integrated and before contacts are found; until then the transform stays where it is.
    void MovePosition(vec3 position);

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class Physics;
    // One fixed step of `dt` seconds under `gravity`; `t` is this body's transform.
    void Integrate(Transform& t, float dt, vec3 gravity);

    vec3 pendingAcceleration_{0, 0, 0};
    std::optional<vec3> pendingPosition_;
    Physics* physics_ = nullptr;  // set while registered
    std::size_t index_ = 0;       // place in the registered list
    bool detectSeen_ = true;      // detectCollisions as physics last saw it
};

}  // namespace engine
