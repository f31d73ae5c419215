#include "engine/ui/ApproximateFontMetrics.h"

namespace engine {

namespace {

// Advances in ems; capitals and digits of a bold face are the widest, spaces and stops the narrowest.
float Advance(unsigned char c) {
    if (c == ' ' || c == '.' || c == ',' || c == ':' || c == '!' || c == '\'' || c == 'i' || c == 'l') return 0.38f;
    if (c >= 'A' && c <= 'Z') return 0.78f;
    if (c >= '0' && c <= '9') return 0.72f;
    if (c >= 0x80) return c >= 0xC0 ? 0.78f : 0.0f;  // one advance per UTF-8 sequence
    return 0.66f;
}

}  // namespace

vec2 ApproximateFontMetrics::Measure(const std::string& text, int fontSize, bool bold) const {
    float ems = 0;
    for (char c : text) ems += Advance(static_cast<unsigned char>(c));
    if (bold) ems *= 1.04f;
    return {ems * float(fontSize), 1.17f * float(fontSize)};
}

}  // namespace engine
