#pragma once
// A label. With richText on, the text's markup (see RichText) styles parts of it; the renderer
// draws runs(). Wrapping breaks lines between words inside the rectangle; best fit lets the
// renderer shrink the font between the two sizes until the (wrapped) text fits.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// What a line wider than the text's rectangle does: break between words, or run past the edges.
enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool italic = false;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Overflow;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The styled runs of `text` (one plain run when richText is off); parsed again only after a change.
    const std::vector<TextRun>& runs() const;
    // The text as it reads on screen, without markup.
    std::string plainText() const;

private:
    mutable std::string parsedText_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
    mutable std::vector<TextRun> runs_;
};

}  // namespace engine
