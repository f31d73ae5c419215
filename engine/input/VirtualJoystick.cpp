#include "engine/input/VirtualJoystick.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

void VirtualJoystick::OnEnable() { world().GetSystem<InputSystem>().joysticks().Add(*this); }

void VirtualJoystick::OnDisable() {
    touched_ = false;
    // Objects go before the systems when the world ends, so the input system is still there.
    if (auto* input = world().FindSystem<InputSystem>()) input->joysticks().Remove(*this);
}

void VirtualJoystick::Refresh() const {
    long long frame = world().time().frameCount();
    if (frame == refreshedFrame_) return;
    refreshedFrame_ = frame;
    const InputSystem& input = world().GetSystem<InputSystem>();
    if (!isActiveAndEnabled() || !input.pointerHeld() || (ignoreStartedOverGui && input.pressStartedOverUi())) {
        touched_ = false;
        return;
    }
    if (input.pointerDown() || !touched_) origin_ = input.pressPosition();
    touched_ = true;
    finger_ = input.pointerPosition();
    // Beyond the radius the stick is pulled along, so turning back answers at once.
    vec2 offset = finger_ - origin_;
    float length = glm::length(offset);
    if (radius > 0 && length > radius) origin_ = finger_ - offset / length * radius;
}

bool VirtualJoystick::touched() const {
    Refresh();
    return touched_;
}

vec2 VirtualJoystick::Direction() const {
    Refresh();
    if (!touched_ || radius <= 0) return {0, 0};
    vec2 d = (finger_ - origin_) / radius;
    float length = glm::length(d);
    if (length <= deadZone) return {0, 0};
    return length > 1 ? d / length : d;
}

vec2 VirtualJoystick::origin() const {
    Refresh();
    return origin_;
}

vec2 VirtualJoystick::handlePosition() const {
    Refresh();
    return origin_ + Direction() * radius;
}

}  // namespace engine
