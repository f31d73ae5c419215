/*
 * Checks that BoundedJson::Parse refuses text that is too long, too deep, malformed or holds too
 * large a number, and that Shown cuts values to a short text. The refusals sit in a table run
 * through one parameterized test, which expects a JsonReadError naming the document and giving a
 * short one-line reason.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/json/BoundedJson.h"

namespace {

using engine::BoundedJson;
using engine::JsonLimits;
using engine::JsonReadError;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

std::string Nested(int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); }

// Unclosed: depth is refused before the parser would see the missing ends.
std::string DeepObject(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    return text;
}

struct Refusal {
    const char* name;
    std::string text;
    const char* reported;  // a fragment the reason must carry
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// object's contents.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class BoundedJsonRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(BoundedJsonRefusalTest, NamesTheDocumentAndStaysOneShortLine) {
    try {
        BoundedJson::Parse(GetParam().text, "level_07.json", JsonLimits{64 * 1024, 16});
        // FAIL returns from the test without throwing a JsonReadError, so the handler below does
        // not run.
        FAIL() << "accepted";
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.document(), "level_07.json");
        EXPECT_THAT(e.what(), HasSubstr("level_07.json: "));
        EXPECT_THAT(e.reason(), HasSubstr(GetParam().reported));
        EXPECT_LT(e.reason().size(), 300u) << e.reason();
        EXPECT_THAT(e.reason(), Not(HasSubstr("\n")));
    }
}

// Nested(30000) is 60000 bytes, below the limit of 65536, so depth is what refuses it, at the 17th
// bracket.
INSTANTIATE_TEST_SUITE_P(
    Texts, BoundedJsonRefusalTest,
    ::testing::Values(
        Refusal{"DeepArray", Nested(30000), "nested deeper than 16 levels at line 1, column 17"},
        Refusal{"DeepObject", DeepObject(17), "nested deeper than 16"},
        Refusal{"TooLong", "[" + std::string(70000, ' ') + "]", "longer than 65536 bytes"},
        Refusal{"Broken", "{\n  \"a\": 1,\n  }", "not valid JSON at line 3, column 3"},
        Refusal{"NumberPastDouble", "{\"n\": 1e400}", "number too large"},
        Refusal{"HugeInteger", "[" + std::string(5000, '7') + "]", "number too large"},
        Refusal{"LongBadToken", "[\"" + std::string(50000, 'x') + "\x01\"]", "not valid JSON at line 1"}));

TEST(BoundedJsonTest, BracketsInsideTextDoNotCountAsNesting) {
    // The escaped quote must not end the string, or the brackets after it would count against the
    // limit of 2.
    json parsed = BoundedJson::Parse("{\"a\": \"[[[[[[[[[[[[[[[[[[[[\\\"[[[[\"}", "doc", JsonLimits{1024, 2});
    EXPECT_EQ(parsed["a"], "[[[[[[[[[[[[[[[[[[[[\"[[[[");
}

TEST(BoundedJsonTest, NestingUpToTheLimitIsRead) {
    EXPECT_NO_THROW(BoundedJson::Parse(Nested(16), "doc", JsonLimits{1024, 16}));
}

TEST(BoundedJsonTest, ShownValuesAreCutHoweverLargeOrDeep) {
    json deep = json::array();
    // Moving hands the nested value on instead of copying it at each of the 200000 levels.
    for (int i = 0; i < 200000; ++i) deep = json::array({std::move(deep)});
    EXPECT_EQ(BoundedJson::Shown(deep, 10), "[[[[[[[[[[...");

    json wide = json::object();
    for (int i = 0; i < 1000; ++i) wide["k" + std::to_string(i)] = std::string(1000, 'v');
    // 40 characters of the value and three dots.
    EXPECT_EQ(BoundedJson::Shown(wide).size(), 43u);

    EXPECT_EQ(BoundedJson::Shown(json::parse("[1,{\"a\":true},\"x\",null]")), "[1,{\"a\":true},\"x\",null]");
    // Cutting a text mid-character must not make the message itself unwritable.
    EXPECT_NO_THROW(BoundedJson::Shown(json(std::string(39, 'x') + "\xc3\xa9")));
}

}  // namespace
