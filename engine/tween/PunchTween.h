#pragma once
// A punch: the channel springs out by `punch` and swings back and forth around its rest value,
// dying away to rest exactly at the end.
//
// The swings are half waves of a sine, alternately out (towards `punch`) and back. There are
// `vibrato` half-swings a second, rounded to a whole number within the duration and at least one,
// so the punch always ends on a crossing of the rest value; the rate is capped so that a 60 fps
// frame still shows each half-swing over several frames, as motion rather than a flicker. The
// first swing out reaches the whole punch; from its peak on the swings shrink in a straight line
// to nothing at the end. The channel never goes beyond rest +- `punch`.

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
    float halfSwings_;
    float elasticity_;
};

}  // namespace engine
