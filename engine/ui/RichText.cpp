/*
 * Turns markup into styled runs in three passes: Tokenize cuts the string into text and
 * well-formed tags, PairTags marks the tags that have a partner, and Parse walks the tokens with
 * one stack of open tags per kind. Each token keeps its source spelling, so an unpaired tag can
 * still be emitted as text. The kinds never share a stack, so overlapping tags such as
 * <b>x<i>y</b>z</i> still pair up.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Color, Size };
// Sizes the arrays indexed by int(TagKind), so it has to grow with the enum.
constexpr int kTagKinds = 4;

struct Token {
    std::string text;  // the text, or a tag's own spelling (shown when the tag has no partner)
    bool isTag = false;
    TagKind kind = TagKind::Bold;
    bool closing = false;
    bool matched = false;
    std::optional<Color> color;
    float size = 0;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, which bytes above 127 become
    // where char is signed.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<TagKind> KindNamed(std::string_view name) {
    std::string n = Lower(name);
    if (n == "b") return TagKind::Bold;
    if (n == "i") return TagKind::Italic;
    if (n == "color") return TagKind::Color;
    if (n == "size") return TagKind::Size;
    return std::nullopt;
}

std::string_view Unquote(std::string_view v) {
    bool quoted = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    return quoted ? v.substr(1, v.size() - 2) : v;
}

std::optional<float> ParseSize(std::string_view v) {
    float size = 0;
    auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The whole value has to be a number, so 12px is refused; the negated comparison also refuses
    // NaN.
    if (err != std::errc() || end != v.data() + v.size() || !(size > 0)) return std::nullopt;
    return size;
}

// The tag written between '<' and '>', or nothing when it is not one of ours.
std::optional<Token> ParseTag(std::string_view inside) {
    Token t;
    t.isTag = true;
    t.text = "<" + std::string(inside) + ">";
    if (!inside.empty() && inside.front() == '/') {
        // A closing tag takes no value: in </color=red> the name read is color=red, which matches
        // no kind.
        auto kind = KindNamed(inside.substr(1));
        if (!kind) return std::nullopt;
        t.kind = *kind;
        t.closing = true;
        return t;
    }
    std::size_t eq = inside.find('=');
    auto kind = KindNamed(inside.substr(0, eq));
    if (!kind) return std::nullopt;
    t.kind = *kind;
    bool wantsValue = *kind == TagKind::Color || *kind == TagKind::Size;
    // A value is required for colour and size and refused for the others, so <size> and <b=1> both
    // stay text.
    if (wantsValue != (eq != std::string_view::npos)) return std::nullopt;
    if (!wantsValue) return t;
    std::string_view value = Unquote(inside.substr(eq + 1));
    if (*kind == TagKind::Color) {
        t.color = RichText::ParseColor(value);
        if (!t.color) return std::nullopt;
    } else {
        auto size = ParseSize(value);
        if (!size) return std::nullopt;
        t.size = *size;
    }
    return t;
}

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    auto addText = [&tokens](std::string_view text) {
        if (text.empty()) return;
        // Text is added to a preceding text token, so a rejected '<' does not split the text
        // around it.
        if (tokens.empty() || tokens.back().isTag) tokens.push_back({});
        tokens.back().text += text;
    };
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t open = s.find('<', i);
        if (open == std::string_view::npos) break;
        addText(s.substr(i, open - i));
        std::size_t close = s.find('>', open + 1);
        std::size_t nextOpen = s.find('<', open + 1);
        std::optional<Token> tag;
        // Another '<' before the '>' means this one opens no tag; with no further '<', nextOpen is
        // npos, the largest value, and the test passes.
        if (close != std::string_view::npos && close < nextOpen)
            tag = ParseTag(s.substr(open + 1, close - open - 1));
        if (tag) {
            tokens.push_back(std::move(*tag));
            i = close + 1;
        } else {
            // Only the '<' is used up, so a tag right behind it is still found: "<<b>" gives the
            // text "<" and then the tag.
            addText("<");
            i = open + 1;
        }
    }
    addText(s.substr(std::min(i, s.size())));
    return tokens;
}

// A closing tag closes the innermost open tag of its kind; tags left without a partner are text.
void PairTags(std::vector<Token>& tokens) {
    std::vector<std::size_t> open[kTagKinds];
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) continue;
        auto& stack = open[int(t.kind)];
        if (!t.closing) {
            stack.push_back(i);
        } else if (!stack.empty()) {
            // In "<b>x<b>y</b>" the second <b> gets the partner and the first is left as text.
            tokens[stack.back()].matched = true;
            t.matched = true;
            stack.pop_back();
        }
    }
}

// TextRun's own == compares the text as well, so it can't tell whether two runs may merge.
bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.bold == b.bold && a.italic == b.italic && a.color == b.color && a.size == b.size;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    std::vector<Token> tokens = Tokenize(markup);
    PairTags(tokens);

    std::vector<std::size_t> active[kTagKinds];
    std::vector<TextRun> runs;
    auto emit = [&](const std::string& text) {
        TextRun style;
        style.bold = !active[int(TagKind::Bold)].empty();
        style.italic = !active[int(TagKind::Italic)].empty();
        // The stacks hold token indices, innermost last, so closing an inner colour brings the
        // outer one back.
        if (const auto& c = active[int(TagKind::Color)]; !c.empty()) style.color = tokens[c.back()].color;
        if (const auto& s = active[int(TagKind::Size)]; !s.empty()) style.size = tokens[s.back()].size;
        // Tokens are never empty here, so a run is made only for real text; "a<b></b>b" becomes
        // the single run "ab".
        if (runs.empty() || !SameStyle(runs.back(), style)) runs.push_back(std::move(style));
        runs.back().text += text;
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (!t.isTag || !t.matched) {
            emit(t.text);
            continue;
        }
        auto& stack = active[int(t.kind)];
        if (!t.closing) {
            stack.push_back(i);
        } else {
            stack.pop_back();  // pairing closed the innermost open tag of this kind
        }
    }
    return runs;
}

// Markup that Parse treats as text stays in: "a<b>c" comes back unchanged.
std::string RichText::StripTags(std::string_view markup) {
    std::string out;
    for (const TextRun& r : Parse(markup)) out += r.text;
    return out;
}

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha stays 1 when only six digits are given.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            unsigned v = 0;
            auto [end, err] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, v, 16);
            // Both digits have to be read, since from_chars stops quietly at the first bad one:
            // "1g" would otherwise count as 1.
            if (err != std::errc() || end != hex.data() + 2 * i + 2) return std::nullopt;
            channels[i] = float(v) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    // The values go back through ParseColor; they start with '#', so the second call doesn't reach
    // this table.
    static const std::pair<std::string_view, std::string_view> kNames[] = {
        {"aqua", "#00ffff"},    {"black", "#000000"},  {"blue", "#0000ff"},      {"brown", "#a52a2a"},
        {"cyan", "#00ffff"},    {"darkblue", "#0000a0"}, {"fuchsia", "#ff00ff"}, {"green", "#008000"},
        {"grey", "#808080"},    {"gray", "#808080"},   {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
        {"magenta", "#ff00ff"}, {"maroon", "#800000"}, {"navy", "#000080"},      {"olive", "#808000"},
        {"orange", "#ffa500"},  {"purple", "#800080"}, {"red", "#ff0000"},       {"silver", "#c0c0c0"},
        {"teal", "#008080"},    {"white", "#ffffff"},  {"yellow", "#ffff00"}};
    std::string name = Lower(value);
    for (const auto& [n, hex] : kNames)
        if (n == name) return ParseColor(hex);
    return std::nullopt;
}

}  // namespace engine
