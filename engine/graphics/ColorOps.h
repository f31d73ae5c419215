#pragma once
// Colour arithmetic the effects and renderers share: blends and tints, channel by channel.

#include "engine/core/Math.h"

namespace engine {

// a at t = 0, b at t = 1; t is clamped to [0, 1].
inline Color LerpColor(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A tint: each channel of a scaled by the same channel of b.
inline Color MultiplyColor(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
