#pragma once
// A shake: the channel jumps between random offsets, `vibrato` new ones a second, each reached in a
// straight line from the last, and comes back to rest exactly at the end. The offsets are drawn
// from the world's seeded random source when the shake starts, so a run replays identically.

#include <memory_resource>
#include <vector>

#include "engine/tween/OffsetTween.h"

namespace engine {

class RandomSource;

class ShakeTween final : public OffsetTween {
public:
    // `strength` is the largest offset on each axis. Each new offset points back the way the last
    // came, turned by up to `randomness` degrees (0: to and fro on one line; 180: anywhere).
    // With `fadeOut` the offsets shrink steadily to nothing over the duration.
    ShakeTween(TweenManager& manager, RandomSource& random, Transform& transform, TransformChannel channel,
               float duration, vec3 strength, int vibrato, float randomness, bool fadeOut);

protected:
    void Prepare() override;
    vec3 OffsetAt(float progress) const override;

private:
    RandomSource& random_;
    float duration_;
    vec3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    std::pmr::vector<vec3> points_;  // the offsets in order, rest (zero) first and last; in the manager's pool
};

}  // namespace engine
