#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

PunchTween::PunchTween(TweenManager& manager, Transform& transform, TransformChannel channel, vec3 punch,
                       float duration, int vibrato, float elasticity)
    : OffsetTween(manager, transform, channel, duration),
      punch_(punch),
      vibrato_(float(std::max(1, vibrato))),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

vec3 PunchTween::OffsetAt(float progress) const {
    // A sine of `vibrato` periods under a straight fade: the first peak comes a quarter period in,
    // at nearly the whole punch.
    float wave = std::sin(2 * std::numbers::pi_v<float> * vibrato_ * progress);
    if (wave < 0) wave *= elasticity_;
    return punch_ * (wave * (1 - progress));
}

}  // namespace engine
