/*
 * Plays an offset on top of a rest value that is read when the tween starts. Capture completes
 * rival tweens, stores the rest value and lets the derived class Prepare; Apply then writes rest
 * plus OffsetAt for each progress, and Ended gives back the collider hold.
 */
#include "engine/tween/OffsetTween.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

OffsetTween::OffsetTween(TweenManager& manager, Transform& transform, TransformChannel channel,
                         float duration)
    : Tweener(duration, Ease::Linear), manager_(manager), transform_(transform), channel_(channel) {
    SetTarget(transform);
}

void OffsetTween::Capture() {
    // Has to come before the rest value is read: a rival in mid-swing would otherwise leave its
    // displaced value to be stored as rest. Tweens that have not started are left alone, as they
    // have moved nothing yet.
    manager_.CompleteWhere(transform_, [this](const Tweener& t) {
        auto* other = dynamic_cast<const OffsetTween*>(&t);
        return other && other != this && other->started() && &other->transform_ == &transform_ &&
               other->channel_ == channel_;
    });
    restVector_ =
        channel_ == TransformChannel::Position ? transform_.localPosition() : transform_.localScale();
    restRotation_ = transform_.localRotation();
    if (channel_ == TransformChannel::Scale) {
        transform_.HoldColliderScale(restVector_);
        holdsColliderScale_ = true;
    }
    Prepare();
}

void OffsetTween::Ended() {
    // A tween that ends before Capture took the hold has none to release.
    if (!holdsColliderScale_) return;
    holdsColliderScale_ = false;
    transform_.ReleaseColliderScale();
}

void OffsetTween::Apply(float progress) {
    // At the ends the stored value is written without arithmetic, so no rounding creeps in, and
    // OffsetAt is not asked outside its open range.
    bool atRest = progress <= 0 || progress >= 1;
    vec3 offset = atRest ? vec3(0) : OffsetAt(progress);
    switch (channel_) {
        case TransformChannel::Position:
            transform_.SetLocalPosition(atRest ? restVector_ : restVector_ + offset);
            break;
        case TransformChannel::Scale:
            transform_.SetLocalScale(atRest ? restVector_ : restVector_ + offset);
            break;
        case TransformChannel::Rotation:
            transform_.SetLocalRotation(atRest ? restRotation_ : restRotation_ * math::Euler(offset));
            break;
    }
}

}  // namespace engine
