#pragma once
// Rich-text markup of UI texts: <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> and
// <size=N>, each closed by its </tag>, nestable (the innermost colour and size win). A tag that
// is not one of these, has a bad value, or has no partner is shown as the text it is.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // none: the text's own colour
    std::optional<float> size;   // none: the text's own size
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
public:
    // The runs of `markup` in order; neighbours of the same style are merged, empty ones dropped.
    static std::vector<TextRun> Parse(std::string_view markup);
    // The text with the markup taken out.
    static std::string StripTags(std::string_view markup);
    // A colour written as #RRGGBB, #RRGGBBAA or one of the usual names ("red", "lime"...).
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
