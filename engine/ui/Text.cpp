/*
 * Caches a label's styled runs together with the text and flag they came from; both are public
 * fields that change without notice, so each call compares them first.
 */
#include "engine/ui/Text.h"

namespace engine {

const std::vector<TextRun>& Text::runs() const {
    if (parsed_ && parsedText_ == text && parsedRich_ == richText) return runs_;
    if (richText) {
        runs_ = RichText::Parse(text);
    } else {
        runs_.clear();
        if (!text.empty()) {
            runs_.emplace_back();
            runs_.back().text = text;
        }
    }
    parsedText_ = text;
    parsedRich_ = richText;
    parsed_ = true;
    return runs_;
}

std::string Text::plainText() const {
    std::string out;
    for (const TextRun& r : runs()) out += r.text;
    return out;
}

}  // namespace engine
