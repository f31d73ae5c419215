#pragma once
// The shapes the UI is drawn with, worked out without GL: where a canvas element lands in the
// framebuffer, the part of a rectangle a filled image covers, and how styled text runs are laid
// out into pieces one texture each.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

namespace render {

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

// One stretch of text drawn in one style, placed in the element's rectangle (its lower-left
// corner, in the element's units, +y up).
struct TextPiece {
    std::string text;
    engine::vec2 origin{0, 0};
    engine::vec2 size{0, 0};
    int fontSize = 14;
    bool bold = false;
    engine::Color color;
};

// The width and height of `text` drawn at `fontSize` in the element's units.
using TextMeasure = std::function<engine::vec2(const std::string& text, int fontSize, bool bold)>;

// Lays out the runs of a text in `rect` (size, in the element's units): lines break at '\n',
// each line is aligned by `alignment`; best fit shrinks the size between its bounds until the
// text fits.
std::vector<TextPiece> LayoutText(const engine::Text& text, engine::vec2 rectSize, const TextMeasure& measure);

}  // namespace render
