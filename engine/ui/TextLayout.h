#pragma once
// How the styled runs of a Text are laid out in its rectangle: pieces of one style on one line,
// one texture each when drawn.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"

namespace engine {

// One stretch of text drawn in one style, placed in the element's rectangle (its lower-left
// corner, in the element's units, +y up).
struct TextPiece {
    std::string text;
    vec2 origin{0, 0};
    vec2 size{0, 0};
    int fontSize = 14;
    bool bold = false;
    Color color;
};

// Lays out the runs of a text in a rectangle of `rectSize` (in the element's units, which
// `metrics` measures in): lines break at '\n' and, when the text wraps, between words where the
// next would cross the right edge; each line is aligned by `alignment`; best fit shrinks the size
// between its bounds until the text fits.
std::vector<TextPiece> LayoutText(const Text& text, vec2 rectSize, const FontMetrics& metrics);

// The width and height all the pieces take together.
vec2 LaidOutExtent(const std::vector<TextPiece>& pieces);

}  // namespace engine
