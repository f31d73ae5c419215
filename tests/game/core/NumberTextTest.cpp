/*
 * Pins the text forms that NumberText gives numbers: shortened coin amounts, rounded values and
 * zero-padded pairs of digits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>

#include "game/core/NumberText.h"

using Game::NumberText;

namespace {

TEST(NumberTextTest, ShortCoinsCutsToOneDecimalWithItsSuffix) {
    // Digits past the first decimal are cut, not rounded: 1299 gives 1.2k. The next unit starts
    // one early, so 999 reads 0.9k and 999999 reads 0.9M. Negative amounts stay unshortened.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {998, "998"},       {999, "0.9k"},      {1000, "1k"},
        {1050, "1k"},       {1299, "1.2k"},     {15000, "15k"},     {998999, "998.9k"},
        {999999, "0.9M"},   {2000000, "2M"},    {-50, "-50"},       {-5000, "-5000"},
        {1500000000, "1.5B"}, {INT_MAX, "2.1B"},
    };
    for (const auto& [coins, text] : cases) EXPECT_EQ(NumberText::ShortCoins(coins), text) << coins;
}

TEST(NumberTextTest, FixedFormatsRoundHalvesAwayFromZeroWithADot) {
    // A locale with a decimal comma must not change what the game writes.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Both signs are needed: rounding halves upwards would give -2 for -2.5.
    EXPECT_EQ(NumberText::Whole(2.5), "3");
    EXPECT_EQ(NumberText::Whole(-2.5), "-3");
    EXPECT_EQ(NumberText::Whole(59.4), "59");
    EXPECT_EQ(NumberText::OneDecimal(0.25), "0.3");
    EXPECT_EQ(NumberText::OneDecimal(-0.25), "-0.3");
    EXPECT_EQ(NumberText::OneDecimal(12), "12.0");
    EXPECT_EQ(NumberText::OneDecimal(0.04), "0.0");
    EXPECT_EQ(NumberText::TwoDigits(5), "05");
    EXPECT_EQ(NumberText::TwoDigits(23), "23");
    // Two digits is a minimum width, so 120 is not cut.
    EXPECT_EQ(NumberText::TwoDigits(120), "120");
    std::setlocale(LC_ALL, "C");
}

}  // namespace
