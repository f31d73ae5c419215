/*
 * Builds a path of random offsets when the shake starts and walks along it. Prepare fills points_
 * with rest at both ends, and OffsetAt only reads it, so frame rate does not affect which offsets
 * are drawn.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

vec3 RandomDirection(RandomSource& random) {
    // Height and angle drawn evenly spread the directions evenly over the sphere. The max below
    // keeps rounding from putting a negative number under the root.
    float z = random.Range(-1.0f, 1.0f);
    float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// `direction` turned by up to `maxDegrees` about a random axis square to it.
vec3 Turn(vec3 direction, float maxDegrees, RandomSource& random) {
    vec3 axis = glm::cross(direction, RandomDirection(random));
    // Nearly parallel directions give no usable axis, so one is made from right, or from up when
    // the direction itself lies close to x.
    if (glm::length(axis) < 1e-3f)
        axis = glm::cross(direction, std::abs(direction.x) < 0.9f ? math::kRight : math::kUp);
    return math::AngleAxis(random.Range(-maxDegrees, maxDegrees), axis) * direction;
}

}  // namespace

ShakeTween::ShakeTween(TweenManager& manager, RandomSource& random, Transform& transform,
                       TransformChannel channel, float duration, vec3 strength, int vibrato, float randomness,
                       bool fadeOut)
    : OffsetTween(manager, transform, channel, duration),
      random_(random),
      duration_(duration),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut),
      points_(manager.memory()) {}

void ShakeTween::Prepare() {
    // At least one offset away from rest, however short the shake.
    int segments = std::max(2, int(std::lround(float(vibrato_) * duration_)));
    // Ten a second for 0.5 seconds is 5 segments, hence 6 points.
    points_.reserve(std::size_t(segments) + 1);
    points_.assign(1, vec3(0));
    vec3 direction = RandomDirection(random_);
    for (int i = 1; i < segments; ++i) {
        // With 5 segments the sizes are 0.8, 0.6, 0.4 and 0.2, then rest.
        float size = fadeOut_ ? 1 - float(i) / float(segments) : 1;
        points_.push_back(direction * strength_ * size);
        direction = Turn(-direction, randomness_, random_);
    }
    points_.push_back(vec3(0));
}

vec3 ShakeTween::OffsetAt(float progress) const {
    float at = progress * float(points_.size() - 1);
    // Progress just under 1 can round up to the last point; the limit keeps i + 1 inside the list.
    std::size_t i = std::min(std::size_t(at), points_.size() - 2);
    float f = at - float(i);
    return points_[i] * (1 - f) + points_[i + 1] * f;
}

}  // namespace engine
