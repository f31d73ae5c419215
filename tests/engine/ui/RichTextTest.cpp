/*
 * Pins down how a marked-up string becomes a list of styled runs, and how a Text component exposes
 * those runs. Expected runs come from small helpers that take a run by value, set one field and
 * return it, so nested calls stack styles as nested tags do. The parser tests call RichText
 * directly; the last one changes the fields of a Text in a World and reads the runs back with no
 * step in between.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Sets the text alone; the other fields keep their defaults, which is what text outside any tag
// must have.
TextRun Styled(std::string text) {
    TextRun r;
    r.text = std::move(text);
    return r;
}
TextRun Bold(TextRun r) {
    r.bold = true;
    return r;
}
TextRun Italic(TextRun r) {
    r.italic = true;
    return r;
}
TextRun Colored(TextRun r, Color c) {
    r.color = c;
    return r;
}
TextRun Sized(TextRun r, float size) {
    r.size = size;
    return r;
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST(RichTextTest, ParsesTheMarkupTable) {
    struct Case {
        std::string markup;
        std::vector<TextRun> runs;
    };
    // Touching runs of equal style are expected as one, so bold a followed by bold b gives a
    // single run ab. Tags may close in crossed order: with bold and italic open, closing bold
    // first leaves y italic. The alpha digits 80 are hexadecimal for 128, hence 128 / 255.
    const Case cases[] = {
        {"plain", {Styled("plain")}},
        {"", {}},
        {"<b>bold</b> text", {Bold(Styled("bold")), Styled(" text")}},
        {"<i>a<b>b</b></i>c", {Italic(Styled("a")), Italic(Bold(Styled("b"))), Styled("c")}},
        {"<B>X</B>", {Bold(Styled("X"))}},
        {"<color=#FF000080>red</color>", {Colored(Styled("red"), Color{1, 0, 0, 128 / 255.0f})}},
        {"<color=#00ff00>g</color>", {Colored(Styled("g"), Color{0, 1, 0, 1})}},
        {"<color=red>r</color>", {Colored(Styled("r"), kRed)}},
        {"<color=\"blue\">q</color>", {Colored(Styled("q"), kBlue)}},
        {"<size=40>big</size>", {Sized(Styled("big"), 40)}},
        {"<size=12.5>s</size>", {Sized(Styled("s"), 12.5f)}},
        {"<color=red>a<color=blue>b</color>c</color>",
         {Colored(Styled("a"), kRed), Colored(Styled("b"), kBlue), Colored(Styled("c"), kRed)}},
        {"<b><i>x</b>y</i>", {Italic(Bold(Styled("x"))), Italic(Styled("y"))}},
        {"<b>a</b><b>b</b>", {Bold(Styled("ab"))}},
        {"<b></b>", {}},
        {"$<b>5</b>", {Styled("$"), Bold(Styled("5"))}},
        // What is not markup, or has no partner, is shown as written.
        {"<b>never closed", {Styled("<b>never closed")}},
        {"stray</b> close", {Styled("stray</b> close")}},
        {"<b>x<b>y</b>", {Styled("<b>x"), Bold(Styled("y"))}},
        {"<u>unknown</u>", {Styled("<u>unknown</u>")}},
        {"<color=nope>x</color>", {Styled("<color=nope>x</color>")}},
        {"<color=#12345>x</color>", {Styled("<color=#12345>x</color>")}},
        {"<size=0>x</size>", {Styled("<size=0>x</size>")}},
        {"<size=big>x</size>", {Styled("<size=big>x</size>")}},
        {"<b=1>x</b>", {Styled("<b=1>x</b>")}},
        {"a < b > c", {Styled("a < b > c")}},
        {"<<b>x</b>>", {Styled("<"), Bold(Styled("x")), Styled(">")}},
        {"<b>unterminated <", {Styled("<b>unterminated <")}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.markup), c.runs) << c.markup;
}

TEST(RichTextTest, StripsTagsAndReadsColours) {
    // The italic tag has no partner, so it counts as text and survives the stripping.
    EXPECT_EQ(RichText::StripTags("<color=#00FF0D>+$</color><b>12</b> <i>left"), "+$12 <i>left");
    EXPECT_EQ(RichText::ParseColor("lime"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(RichText::ParseColor("Grey"), RichText::ParseColor("#808080"));
    EXPECT_EQ(RichText::ParseColor("#GG0000"), std::nullopt);
    // Ten digits are refused; six, or eight with alpha, are accepted.
    EXPECT_EQ(RichText::ParseColor("#FF0000FF00"), std::nullopt);
    EXPECT_EQ(RichText::ParseColor(""), std::nullopt);
}

TEST(TextTest, RunsFollowTheTextAndTheRichTextSwitch) {
    World world;
    auto& text = world.CreateGameObject("label").AddComponent<Text>();
    EXPECT_TRUE(text.runs().empty());
    text.text = "<b>$</b>5";
    EXPECT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.plainText(), "$5");
    // The text stays the same here, so the runs must depend on the switch as well as on the
    // string.
    text.richText = false;
    EXPECT_EQ(text.runs(), std::vector<TextRun>{Styled("<b>$</b>5")});
    text.text = "$6";
    EXPECT_EQ(text.plainText(), "$6");
}

}  // namespace
