#pragma once
// Font metrics without a font: fixed advances per kind of character, close to (and a little wider
// than) the game's bold sans face, so a text laid out with them fits on screen too.

#include "engine/ui/FontMetrics.h"

namespace engine {

class ApproximateFontMetrics : public FontMetrics {
public:
    vec2 Measure(const std::string& text, int fontSize, bool bold) const override;
};

}  // namespace engine
