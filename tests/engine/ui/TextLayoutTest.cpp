/*
 * Checks where laid-out text lands, how it is split into pieces and lines, and which font size
 * best fit picks. A fake font makes widths simple arithmetic, so expected positions can be worked
 * out by hand: at size 20 a character is 10 wide. Each test fills in a Text, passes it to
 * LayoutText with a rectangle size and the fake font, and reads the returned pieces. The wrapping
 * tests first regroup pieces into lines, because one line may hold several styled pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace {

// Every character is half its size wide and its size tall: easy numbers to check places with.
class FakeMetrics : public engine::FontMetrics {
public:
    // Ignores the bold flag, so styling never shifts a position. The width counts bytes, which
    // equals characters for the ASCII text used here.
    engine::vec2 Measure(const std::string& text, int fontSize, bool) const override {
        return {float(text.size()) * float(fontSize) * 0.5f, float(fontSize)};
    }
};
const FakeMetrics kMetrics;

class LayoutTextTest : public ::testing::Test {
protected:
    // The object belongs to the world, so the reference is good while the fixture's world lives.
    engine::Text& MakeText(const std::string& markup) {
        auto& text = world.CreateGameObject("Label").AddComponent<engine::Text>();
        text.text = markup;
        text.fontSize = 20;
        return text;
    }
    engine::World world;
};

TEST_F(LayoutTextTest, RichRunsBecomeOnePiecePerStyleAndLine) {
    auto& text = MakeText("<b>Hi</b> <color=#FF0000>there</color>\n<size=40>Big</size>");
    // This colour must reach the runs that name none, such as the space, while the tagged run
    // keeps its red.
    text.color = {0, 0, 1, 1};
    const auto pieces = engine::LayoutText(text, {400, 200}, kMetrics);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].text, "Hi");
    EXPECT_TRUE(pieces[0].bold);
    EXPECT_EQ(pieces[1].text, " ");
    EXPECT_FALSE(pieces[1].bold);
    EXPECT_EQ(pieces[2].text, "there");
    EXPECT_EQ(pieces[2].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(pieces[1].color, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(pieces[3].text, "Big");
    EXPECT_EQ(pieces[3].fontSize, 40);
    // Upper-left: the first line's pieces follow one another at the top, the second starts below.
    EXPECT_FLOAT_EQ(pieces[0].origin.x, 0);
    // Hi is 2 * 10 = 20 wide and the space adds 10, which puts the next piece at 30.
    EXPECT_FLOAT_EQ(pieces[1].origin.x, 20);
    EXPECT_FLOAT_EQ(pieces[2].origin.x, 30);
    // Origins are lower-left corners with y growing upward: 200 - 20 = 180. The second line is 40
    // tall, so it sits at 180 - 40 = 140.
    EXPECT_FLOAT_EQ(pieces[0].origin.y, 180);
    EXPECT_FLOAT_EQ(pieces[3].origin.x, 0);
    EXPECT_FLOAT_EQ(pieces[3].origin.y, 140);
}

TEST_F(LayoutTextTest, MiddleCentreCentresTheBlock) {
    auto& text = MakeText("abcd");
    text.alignment = engine::TextAnchor::MiddleCenter;
    const auto pieces = engine::LayoutText(text, {100, 60}, kMetrics);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FLOAT_EQ(pieces[0].origin.x, 30);  // 40 wide in 100
    EXPECT_FLOAT_EQ(pieces[0].origin.y, 20);  // 20 tall in 60
}

TEST_F(LayoutTextTest, LowerRightSitsInTheCorner) {
    auto& text = MakeText("ab");
    text.alignment = engine::TextAnchor::LowerRight;
    const auto pieces = engine::LayoutText(text, {100, 60}, kMetrics);
    ASSERT_EQ(pieces.size(), 1u);
    // The text is 20 wide, so it starts at 100 - 20 to end on the right edge.
    EXPECT_FLOAT_EQ(pieces[0].origin.x, 80);
    EXPECT_FLOAT_EQ(pieces[0].origin.y, 0);
}

TEST_F(LayoutTextTest, BestFitShrinksUntilTheTextFits) {
    auto& text = MakeText("abcdefghij");  // ten characters
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 8;
    text.resizeTextMaxSize = 40;
    const auto fits = engine::LayoutText(text, {100, 100}, kMetrics);
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(fits[0].fontSize, 20);  // 10 * 20 * 0.5 = 100
    const auto floor = engine::LayoutText(text, {10, 100}, kMetrics);
    EXPECT_EQ(floor[0].fontSize, 8);  // never below the minimum, even when it does not fit
}

TEST_F(LayoutTextTest, MarkupOffDrawsTheTagsAsText) {
    auto& text = MakeText("<b>x</b>");
    text.richText = false;
    const auto pieces = engine::LayoutText(text, {400, 100}, kMetrics);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].text, "<b>x</b>");
}

// The text of each line, top first: pieces on one line share a baseline band.
std::vector<std::string> Lines(const std::vector<engine::TextPiece>& pieces) {
    std::vector<std::string> lines;
    float lineTop = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The top edge is compared, not the origin. This relies on the pieces of one line having
        // the same font size, as they do in the texts passed here.
        const float top = pieces[i].origin.y + pieces[i].size.y;
        // The first piece opens a line whatever its height, since lineTop means nothing yet; that
        // also keeps back() off an empty list. Half a unit of slack absorbs rounding.
        if (i == 0 || top < lineTop - 0.5f) {
            lines.emplace_back();
            lineTop = top;
        }
        lines.back() += pieces[i].text;
    }
    return lines;
}

struct WrapCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* markup;
    float width;
    engine::HorizontalWrapMode mode;
    std::vector<std::string> lines;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class WrapTest : public LayoutTextTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, BreaksBetweenWordsInsideTheRectangle) {
    const WrapCase& c = GetParam();
    auto& text = MakeText(c.markup);
    text.horizontalOverflow = c.mode;
    const auto pieces = engine::LayoutText(text, {c.width, 400}, kMetrics);
    EXPECT_EQ(Lines(pieces), c.lines);
    // An overlong word may stick out on the right, but its start must stay inside the rectangle.
    if (c.mode == engine::HorizontalWrapMode::Wrap && c.lines.size() > 1) {
        for (const auto& piece : pieces) EXPECT_GE(piece.origin.x, -0.01f) << piece.text;
    }
}

using Mode = engine::HorizontalWrapMode;
// At 10 per character, one two is 70 wide and one two three is 130, so a width of 80 breaks before
// the third word while 70 still holds two. In the styled case ab cd fills exactly 50, and the
// break falls on the space between two runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(
        WrapCase{"TheWordThatCrossesTheEdgeGoesDown", "one two three", 80, Mode::Wrap, {"one two", "three"}},
        WrapCase{"ALineThatFitsExactlyStays", "one two", 70, Mode::Wrap, {"one two"}},
        WrapCase{"OverflowKeepsOneLine", "one two three", 80, Mode::Overflow, {"one two three"}},
        WrapCase{"AWordWiderThanTheRectangleStandsAlone", "a verylongword b", 60, Mode::Wrap,
                 {"a", "verylongword", "b"}},
        WrapCase{"NewlinesStillBreak", "ab cd\nef", 30, Mode::Wrap, {"ab", "cd", "ef"}},
        WrapCase{"SpacesAtABreakVanish", "ab   cd", 40, Mode::Wrap, {"ab", "cd"}},
        WrapCase{"StyledRunsWrapAcrossTheirEdges", "<b>ab</b> cd <color=#FF0000>ef gh</color>", 50, Mode::Wrap,
                 {"ab cd", "ef gh"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutTextTest, BestFitWrapsBeforeItShrinks) {
    // On one line the text would need size 11; wrapped onto two lines, 20 fits.
    auto& text = MakeText("one two three four");
    text.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 10;
    text.resizeTextMaxSize = 40;
    // At 20 the lines are 70 and 100 wide and 40 tall together. At 21, three four would be 105
    // wide and need a third line, making 63 in a height of 60.
    const auto pieces = engine::LayoutText(text, {100, 60}, kMetrics);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces[0].fontSize, 20);
    EXPECT_EQ(Lines(pieces), (std::vector<std::string>{"one two", "three four"}));
    const engine::vec2 extent = engine::LaidOutExtent(pieces);
    EXPECT_LE(extent.x, 100);
    EXPECT_LE(extent.y, 60);
}

}  // namespace
