/*
 * Finds the width and colour along a ribbon by interpolating between its two ends.
 */
#include "engine/graphics/StrokeRenderer.h"

#include "engine/graphics/ColorOps.h"

namespace engine {

float StrokeRenderer::WidthAt(float t) const { return math::Lerp(startWidth, endWidth, t); }

Color StrokeRenderer::ColorAt(float t) const { return LerpColor(startColor, endColor, t); }

}  // namespace engine
