#pragma once
// The number formats the game writes on screen, always with a dot whatever the locale.

#include <string>

namespace Game {

struct NumberText {
    // A whole number, halves rounded away from zero: "{0:0.}" (2.5 gives "3", -2.5 gives "-3").
    static std::string Whole(double v);
    // Exactly one decimal digit, halves rounded away from zero: "F1" (0.25 gives "0.3").
    static std::string OneDecimal(double v);
    // At least two digits, zero-padded: "{0:D2}" (5 gives "05").
    static std::string TwoDigits(int v);
    // The short coin format: thousands cut (never rounded) to one decimal with k, M, B or T;
    // 999 already counts as 0.9k. A whole value is written without its decimal.
    static std::string ShortCoins(int coins);
};

}  // namespace Game
