/*
 * Turns pointer movement and the horizontal keys into world movement added to the object's
 * position. DragMove converts the drag through the camera. Update adds both sources to a pending
 * amount, then applies all of it or, with smoothing, a share per frame.
 */
#include "engine/input/DragTranslator.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

vec3 DragTranslator::DragMove() {
    const InputSystem& input = world().GetSystem<InputSystem>();
    vec2 delta = input.pointerDelta();
    if (delta == vec2(0, 0) || (ignoreStartedOverGui && input.pressStartedOverUi())) return {0, 0, 0};
    const Camera* cam = camera ? camera.get() : Camera::main();
    if (!cam) {
        if (!warnedNoCamera_) Debug::LogWarning("DragTranslator on " + name() + " has no camera to drag with");
        warnedNoCamera_ = true;
        return {0, 0, 0};
    }
    // The two finger positions, taken at the object's depth, give the move that keeps it under the finger.
    float depth = cam->WorldToScreenPoint(transform().position()).z;
    // In a perspective view a point level with or behind the camera has no usable place on screen.
    if (!cam->orthographic && depth <= 0) return {0, 0, 0};
    vec2 now = input.pointerPosition();
    vec3 to = cam->ScreenToWorldPoint({now.x, now.y, depth});
    vec3 from = cam->ScreenToWorldPoint({now.x - delta.x, now.y - delta.y, depth});
    return (to - from) * axisMask * sensitivity;
}

void DragTranslator::Update() {
    float dt = world().time().deltaTime();
    pending_ += DragMove();
    if (keysSpeed != 0) {
        float h = world().GetSystem<InputSystem>().GetAxis(InputAxis::Horizontal);
        pending_ += vec3(h * keysSpeed * dt, 0, 0) * axisMask;
    }
    if (pending_ == vec3(0, 0, 0)) return;
    // The exponential keeps smoothing independent of frame rate: with smoothing 0.1, one step of
    // dt 0.1 leaves about 37% pending, and so do two steps of 0.05.
    vec3 step = smoothing > 0 ? pending_ * (1.0f - std::exp(-dt / smoothing)) : pending_;
    pending_ -= step;
    transform().SetPosition(transform().position() + step);
}

}  // namespace engine
