#pragma once
// The shapes the UI is drawn with, worked out without GL: where a canvas element lands in the
// framebuffer and the part of a rectangle a filled image covers.

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine {
class RectTransform;
}

namespace render {

// A point of a shape in fractions of its rectangle, with how much of the shape's colour it takes.
struct ShadedPoint {
    engine::vec2 at;
    float alpha = 1;
};

// Appends triangles covering a rounded rectangle of `size` whose corners have `radius` (both in
// the same units, clamped to half the shorter side), in fractions of the rectangle. The edge fades
// from full alpha to none across a band `feather` wide centred on it, so drawn with the band one
// pixel wide the shape is smooth at whatever size it shows. Corners get more segments the larger
// `radiusPx` (the radius in pixels) is, so a curve never shows its facets.
void AddRoundedRect(std::vector<ShadedPoint>& out, engine::vec2 size, float radius, float feather, float radiusPx);

// The four corners of a screen-space element in framebuffer pixels (origin bottom-left, +y up):
// lower-left, upper-left, upper-right, lower-right. The game's screen may differ from the
// framebuffer for a frame while the window is resized; the corners are scaled to the framebuffer.
std::array<engine::vec2, 4> PixelCorners(const engine::RectTransform& rect, int widthPx, int heightPx);

// Triangles (three points each) covering the filled part of the unit square, in the square's
// fractions (0,0 lower-left, 1,1 upper-right). Horizontal, Vertical and Radial360 are shaped;
// the other radial methods fall back to Radial360.
std::vector<engine::vec2> FillTriangles(engine::Image::FillMethod method, int origin, bool clockwise, float amount);

// The area the triangles of FillTriangles cover (for checks and tests).
float TriangleArea(const std::vector<engine::vec2>& triangles);

}  // namespace render
