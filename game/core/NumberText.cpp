/*
 * Formats numbers by rounding to integers first and printing those, which keeps the locale out of
 * the text.
 */
#include "game/core/NumberText.h"

#include <cmath>
#include <cstdio>

namespace Game {

std::string NumberText::Whole(double v) { return std::to_string(std::llround(v)); }

std::string NumberText::OneDecimal(double v) {
    // Rounding in tenths lets the carry reach the whole part: 0.96 becomes 10 tenths, "1.0". The
    // sign is added separately, since -0.3 has a whole part of 0.
    const long long tenths = std::llround(v * 10.0);
    const long long whole = std::llabs(tenths) / 10;
    const long long digit = std::llabs(tenths) % 10;
    return std::string(tenths < 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(digit);
}

std::string NumberText::TwoDigits(int v) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", v);
    return text;
}

std::string NumberText::ShortCoins(int coins) {
    static const char* const kSuffixes[] = {"", "k", "M", "B", "T"};
    // Single precision on purpose: the cut-off steps are those of a 32-bit float.
    float v = float(coins);
    int step = 0;
    if (coins >= 999) {
        // Each pass divides by 1000 and cuts to tenths: 12345 gives 12.3, "12.3k"; 1000000 gives
        // 1000, then 1, "1M".
        do {
            ++step;
            v = std::floor(v / 100.0f) / 10.0f;
        } while (v >= 999.0f && step < 4);
    }
    const bool fractional = v != std::floor(v);
    return (fractional ? OneDecimal(v) : Whole(v)) + kSuffixes[step];
}

}  // namespace Game
