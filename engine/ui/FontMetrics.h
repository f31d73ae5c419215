#pragma once
// How big a string is drawn in a font: the front end answers with the real font, a run without
// one with an approximation, so text layout is worked out the same way in both.

#include <string>

#include "engine/core/Math.h"

namespace engine {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // The width and height of `text` on one line at `fontSize`, in the units the size is given in.
    virtual vec2 Measure(const std::string& text, int fontSize, bool bold) const = 0;
};

}  // namespace engine
