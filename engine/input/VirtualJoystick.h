#pragma once
// An on-screen stick: it appears where the finger goes down and is dragged along when the finger
// goes further than its radius. The axes are the finger's offset from the stick's centre over the
// radius, kept inside the unit circle, and read 0 inside the dead zone and once released.
// The state follows the pointer of the current frame, whichever component reads it first.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class VirtualJoystick : public Component {
public:
    float radius = 150.0f;   // pixels of finger travel for a full deflection
    float deadZone = 0.1f;   // fraction of the radius that reads as no deflection
    // A press that began over a UI element (a button) does not take the stick.
    bool ignoreStartedOverGui = true;

    // A finger is on the stick.
    bool touched() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    // Both axes, inside the unit circle.
    vec2 Direction() const;
    // Where the stick is drawn: its centre and its knob, in screen pixels (meaningful while touched).
    vec2 origin() const;
    vec2 handlePosition() const;

    void Update() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh() const;

    mutable long long refreshedFrame_ = -1;
    mutable bool touched_ = false;
    mutable vec2 origin_{0, 0};
    mutable vec2 finger_{0, 0};
};

}  // namespace engine
