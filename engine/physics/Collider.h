#pragma once
// Base of the collision volumes. A collider takes part in physics while it is enabled on an
// active object: it registers with the world's Physics in OnEnable and leaves in OnDisable or
// when destroyed.
//
// Contacts are trigger contacts only: a pair of colliders reports when their volumes overlap
// (rules in Volume.h), at least one side has an attached Rigidbody with detectCollisions, and at
// least one side is a trigger. Two solid colliders never report anything to each other, and
// colliders of the same Rigidbody ignore each other. See Physics.h for when events are sent.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/LocalShape.h"
#include "engine/physics/Volume.h"

namespace engine {

class Physics;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Centre of the volume in the object's local space.
    vec3 center() const { return center_; }
    void SetCenter(vec3 c);

    // The world-space box around the volume, from the transform as it is now.
    Bounds bounds() const { return volume().bounds; }
    // The world-space shape, from the transform as it is now. Kept until the transform or the
    // shape changes: things standing on the track are asked for it every frame.
    Volume volume() const;
    // The shape in the object's local space.
    virtual LocalShape localShape() const = 0;
    // Whether the two volumes overlap by the shape rules alone (triggers and bodies aside).
    bool Overlaps(const Collider& other) const { return volume().Touches(other.volume()); }
    // The nearest enabled Rigidbody on this object or its parents, or nullptr.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    explicit Collider(vec3 center = vec3(0), bool trigger = false) : isTrigger_(trigger), center_(center) {}
    // Tells physics that the shape or the trigger flag changed.
    void SettingsChanged();

private:
    friend class Physics;
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};

    bool isTrigger_ = false;
    vec3 center_{0, 0, 0};
    Physics* physics_ = nullptr;  // set while registered
    std::uint32_t slot_ = kNoSlot;
    mutable Volume volume_;
    mutable std::uint64_t volumeVersion_ = 0;  // the transform's change version `volume_` is of; 0: none
};

}  // namespace engine
