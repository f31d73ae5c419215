/*
 * Shake sets an amplitude; each ApplyShake turns the camera by random angles within it, then
 * shrinks it until it reaches the end threshold. When managed externally, the physics step does
 * nothing and the caller of ApplyShake must place the rotation first.
 */
#include "game/camera/orb_cameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace Game {

namespace {
// Below this amplitude a jitter would not be seen, so the shake is over.
constexpr float kShakeEnd = 0.01f;

float Jitter(bool axisOn, float magnitude) {
    return axisOn ? engine::Random::Range(-magnitude, magnitude) : 0.0f;
}
}  // namespace

void orb_cameraShake::Awake() { initialRotation = transform().rotation(); }

void orb_cameraShake::FixedUpdate() {
    if (managedExternally) return;
    // Starting from the captured rotation keeps successive jitters from adding up.
    transform().SetRotation(initialRotation);
    ApplyShake();
}

void orb_cameraShake::Shake(float magnitude) {
    shakeMagnitude = magnitude;
    initialRotation = transform().rotation();
}

void orb_cameraShake::ApplyShake() {
    if (shakeMagnitude <= kShakeEnd) return;
    float x = Jitter(shake_x, shakeMagnitude);
    float y = Jitter(shake_y, shakeMagnitude);
    float z = Jitter(shake_z, shakeMagnitude);
    transform().Rotate(engine::vec3(x, y, z));
    // At 93 the factor is 0.93, so a shake of 0.3 dies out after about 47 steps.
    shakeMagnitude *= float(duration) / 100.0f;
}

void orb_cameraShake::ResetRotation() { initialRotation = engine::math::kIdentity; }

}  // namespace Game
