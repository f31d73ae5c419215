#include <gtest/gtest.h>

#include <clocale>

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

TEST(LevelResultLineTest, StaysJsonUnderALocaleWithADecimalComma) {
    // Not every machine has a comma locale; the check is meaningful only where one exists.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale here";
    const std::string line = LevelResultLine({2, true, 10, 20, 3, 1.5});
    std::setlocale(LC_NUMERIC, saved.c_str());
    const nlohmann::json parsed = nlohmann::json::parse(line);
    EXPECT_DOUBLE_EQ(parsed["time"].get<double>(), 1.5);
}

}  // namespace
