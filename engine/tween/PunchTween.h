#pragma once
// A punch: the channel springs out by `punch` and swings back and forth around its rest value,
// `vibrato` times over the duration, dying away to rest exactly at the end.

#include "engine/tween/OffsetTween.h"

namespace engine {

class PunchTween final : public OffsetTween {
public:
    // `elasticity` in [0, 1] is how far each swing back goes past the rest value, relative to the
    // swing out: 0 never passes it, 1 swings as far back as out.
    PunchTween(TweenManager& manager, Transform& transform, TransformChannel channel, vec3 punch,
               float duration, int vibrato, float elasticity);

protected:
    vec3 OffsetAt(float progress) const override;

private:
    vec3 punch_;
    float vibrato_;
    float elasticity_;
};

}  // namespace engine
