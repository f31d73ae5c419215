/*
 * Checks the JSON line written for a finished level: key order, a time with three decimals
 * (23.51749 gives 23.517), and independence from the global locale.
 */
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include <nlohmann/json.hpp>

#include "app/LevelResultLine.h"

using app::LevelResultLine;

namespace {

TEST(LevelResultLineTest, KeysComeInTheirOrderWithTimeInThreeDecimals) {
    Game::LevelResult won{3, true, 42, 142, 7, 23.51749};
    EXPECT_EQ(LevelResultLine(won), R"({"level":3,"result":"won","cash":42,"coins":142,"chain":7,"time":23.517})");
    Game::LevelResult failed{1, false, -4, 100, 0, 0};
    EXPECT_EQ(LevelResultLine(failed),
              R"({"level":1,"result":"failed","cash":-4,"coins":100,"chain":0,"time":0.000})");
}

// Numbers written the way some locales write them: 1.234,5.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(LevelResultLineTest, StaysJsonUnderALocaleWithADecimalComma) {
    // The locale takes ownership of the facet, so nothing deletes it here. Under it a stream would
    // write 12000 as 12.000 and 1.5 as 1,5, which breaks the value or the JSON.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string line = LevelResultLine({2, true, 12000, 20, 3, 1.5});
    // The global locale belongs to the whole process, so it is restored before parsing and
    // checking.
    std::locale::global(saved);
    const nlohmann::json parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["cash"], 12000);
    EXPECT_DOUBLE_EQ(parsed["time"].get<double>(), 1.5);
}

}  // namespace
