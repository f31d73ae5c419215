#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Half-swings a second at most: six 60 fps frames to each, so the sampled wave stays a wave.
constexpr float kMaxHalfSwingsPerSecond = 10;

float HalfSwings(float duration, int vibrato) {
    float rate = std::min(float(std::max(0, vibrato)), kMaxHalfSwingsPerSecond);
    return std::max(1.0f, std::round(rate * std::max(0.0f, duration)));
}

}  // namespace

PunchTween::PunchTween(TweenManager& manager, Transform& transform, TransformChannel channel, vec3 punch,
                       float duration, int vibrato, float elasticity)
    : OffsetTween(manager, transform, channel, duration),
      punch_(punch),
      halfSwings_(HalfSwings(duration, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

vec3 PunchTween::OffsetAt(float progress) const {
    float wave = std::sin(std::numbers::pi_v<float> * halfSwings_ * progress);
    if (wave < 0) wave *= elasticity_;
    // Whole until the first peak, then a straight fade to zero at the end.
    float firstPeak = 0.5f / halfSwings_;
    float size = std::clamp((1 - progress) / (1 - firstPeak), 0.0f, 1.0f);
    return punch_ * (wave * size);
}

}  // namespace engine
