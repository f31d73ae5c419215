#pragma once
// How well one colour reads on another, as WCAG 2 measures it: the relative luminance of each
// (sRGB channels made linear, weighted by how bright the eye finds them) and the ratio between
// the two, from 1:1 (the same) to 21:1 (black on white). 4.5:1 is the least body text needs.

#include "engine/core/Math.h"

namespace engine {

// The least contrast that keeps text readable.
inline constexpr float kReadableContrast = 4.5f;

// The colour's relative luminance in [0, 1]; alpha is ignored.
float RelativeLuminance(const Color& color);
// (lighter + 0.05) / (darker + 0.05), the same whichever way round the colours are given.
float ContrastRatio(const Color& a, const Color& b);
// `color` as it shows over `backdrop`, blended by its alpha (the backdrop taken as opaque).
Color Over(const Color& color, const Color& backdrop);

}  // namespace engine
