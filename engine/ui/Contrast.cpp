/*
 * Turns sRGB colours into luminances and contrast ratios. A translucent colour has to go through
 * Over first, since the luminance leaves alpha out.
 */
#include "engine/ui/Contrast.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float RelativeLuminance(const Color& color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(const Color& a, const Color& b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The 0.05 keeps the divisor above zero: white against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(const Color& color, const Color& backdrop) {
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    auto mix = [a](float top, float bottom) { return top * a + bottom * (1 - a); };
    return {mix(color.r, backdrop.r), mix(color.g, backdrop.g), mix(color.b, backdrop.b), 1};
}

}  // namespace engine
