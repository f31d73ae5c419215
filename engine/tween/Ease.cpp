/*
 * Turns linear progress into eased progress. EaseAt settles both ends itself and then picks a
 * curve. The families give their In formula, which Out and InOut take as a function pointer to
 * derive the other two forms; Bounce alone is written as its Out form, with In mirrored from it.
 * Nothing here keeps state, so a result depends only on the arguments.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

using Curve = float (*)(float);

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

float SineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float QuadIn(float t) { return t * t; }
float CubicIn(float t) { return t * t * t; }
float ExpoIn(float t) { return std::exp2(10 * t - 10); }
// Below zero until t is about 0.63 (1.70158 / 2.70158), then up to 2.70158 - 1.70158 = 1 at the
// end.
float BackIn(float t) { return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t; }
float ElasticIn(float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3)); }

// A ball dropped on the floor: four parabolas, each bounce lower than the one before.
float BounceOut(float t) {
    constexpr float k = 7.5625f, d = 2.75f;
    struct Arc {
        float end, middle, floor;
    };
    // Since k is d squared, neighbouring arcs meet at exactly 1. The second reaches 0.5 / d either
    // side of its middle, which gives 0.25 + 0.75; the third reaches 0.25 / d, which gives 0.0625
    // + 0.9375. Changing one number alone opens a jump.
    constexpr Arc arcs[] = {{1 / d, 0, 0}, {2 / d, 1.5f / d, 0.75f}, {2.5f / d, 2.25f / d, 0.9375f}};
    for (const Arc& a : arcs)
        if (t < a.end) return k * (t - a.middle) * (t - a.middle) + a.floor;
    return k * (t - 2.625f / d) * (t - 2.625f / d) + 0.984375f;
}
float BounceIn(float t) { return 1 - BounceOut(1 - t); }

// Quad at t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375, well ahead of linear.
float Out(Curve in, float t) { return 1 - in(1 - t); }
// Each half plays the whole In curve at double speed and half height. Quad at t = 0.75 gives 1 -
// 0.25 / 2 = 0.875.
float InOut(Curve in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

float EaseAt(Ease ease, float t) {
    // The formulas don't all reach the ends by themselves: ExpoIn(0) is 2^-10, about 0.001, so a
    // tween would start with a small jump.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return SineIn(t);
        case Ease::OutSine: return Out(SineIn, t);
        case Ease::InOutSine: return InOut(SineIn, t);
        case Ease::InQuad: return QuadIn(t);
        case Ease::OutQuad: return Out(QuadIn, t);
        case Ease::InOutQuad: return InOut(QuadIn, t);
        case Ease::InCubic: return CubicIn(t);
        case Ease::OutCubic: return Out(CubicIn, t);
        case Ease::InOutCubic: return InOut(CubicIn, t);
        case Ease::InExpo: return ExpoIn(t);
        case Ease::OutExpo: return Out(ExpoIn, t);
        case Ease::InOutExpo: return InOut(ExpoIn, t);
        case Ease::InBack: return BackIn(t);
        case Ease::OutBack: return Out(BackIn, t);
        case Ease::InOutBack: return InOut(BackIn, t);
        case Ease::InBounce: return BounceIn(t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce: return InOut(BounceIn, t);
        case Ease::InElastic: return ElasticIn(t);
        case Ease::OutElastic: return Out(ElasticIn, t);
        case Ease::InOutElastic: return InOut(ElasticIn, t);
    }
    // Reached only by a value that is none of the enumerators; it plays as linear.
    return t;
}

}  // namespace engine
