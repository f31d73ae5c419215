#pragma once
// Base of punches and shakes: a tween that moves one local channel of a transform away from its
// rest value by an offset that starts and ends at zero, and puts back the rest value bit for bit
// when it ends. Only one offset tween plays on a channel at a time: one that starts completes the
// earlier ones first, so overlapping punches never leave the transform away from its rest value.
// A scale offset is for the eye only: while it plays, colliders keep the rest scale
// (Transform::HoldColliderScale).

#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Transform;
class TweenManager;

// The local channel an offset tween moves. A rotation offset is Euler angles in degrees about
// the transform's own axes.
enum class TransformChannel { Position, Rotation, Scale };

class OffsetTween : public Tweener {
protected:
    OffsetTween(TweenManager& manager, Transform& transform, TransformChannel channel, float duration);
    // The offset at `progress` in (0, 1).
    virtual vec3 OffsetAt(float progress) const = 0;
    // Called when the tween starts, after the rest value has been read.
    virtual void Prepare() {}

private:
    void Capture() final;
    void Apply(float progress) final;
    void Ended() final;

    TweenManager& manager_;
    Transform& transform_;
    TransformChannel channel_;
    vec3 restVector_{0, 0, 0};
    quat restRotation_{1, 0, 0, 0};
    bool holdsColliderScale_ = false;
};

}  // namespace engine
