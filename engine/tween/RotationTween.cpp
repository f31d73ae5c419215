/*
 * Turns a transform from the rotation it has at the start to a target. Capture fixes both ends,
 * Apply sets a rotation between them, and NextIncrement moves both ends on by one step. Relative
 * Euler tweens go another way and scale the angles themselves.
 */
#include "engine/tween/RotationTween.h"

#include "engine/core/Transform.h"

namespace engine {

RotationTween::RotationTween(Transform& transform, bool local, quat to, float duration)
    : Tweener(duration), transform_(transform), local_(local), byAngles_(false), to_(to) {
    SetTarget(transform);
}

RotationTween::RotationTween(Transform& transform, bool local, vec3 degrees, float duration)
    : Tweener(duration),
      transform_(transform),
      local_(local),
      byAngles_(true),
      degrees_(degrees),
      to_(math::Euler(degrees)) {
    SetTarget(transform);
}

quat RotationTween::Get() const { return local_ ? transform_.localRotation() : transform_.rotation(); }

void RotationTween::Set(quat q) {
    if (local_)
        transform_.SetLocalRotation(q);
    else
        transform_.SetRotation(q);
}

void RotationTween::Capture() {
    start_ = Get();
    end_ = relative() ? start_ * to_ : to_;
}

void RotationTween::Apply(float progress) {
    // Slerp between two rotations can't see whole turns: 360 degrees about y ends where it began.
    // Scaling the angles gives 180 at half progress.
    if (Spins())
        Set(start_ * math::Euler(degrees_ * progress));
    else if (progress == 0)
        Set(start_);
    else if (progress == 1)
        Set(end_);
    else
        Set(glm::slerp(start_, end_, progress));
}

void RotationTween::NextIncrement() {
    if (Spins()) {
        start_ = start_ * to_;
        return;
    }
    // The step is taken in the start's own axes, and before start_ is overwritten: 0 to 90 degrees
    // about one axis becomes 90 to 180.
    quat change = glm::inverse(start_) * end_;
    start_ = end_;
    end_ = end_ * change;
}

}  // namespace engine
