/*
 * Breaks styled runs into lines and places them in a rectangle as pieces of one style. BreakLines
 * measures the text and gives each piece an x within its line; LayoutText repeats that at smaller
 * sizes when best fit is on, then moves the lines to their aligned places. Piece origins are
 * relative to the line until that last step.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Line {
    std::vector<TextPiece> pieces;
    vec2 size{0, 0};
};

// Splits `part` into words, each with the spaces before it, so a line can break before any word.
std::vector<std::string> Words(const std::string& part) {
    // "a  b " gives "a", "  b" and " ": joined again, the words are the input.
    std::vector<std::string> words;
    std::size_t from = 0;
    while (from < part.size()) {
        std::size_t start = part.find_first_not_of(' ', from);
        std::size_t end = start == std::string::npos ? part.size() : part.find(' ', start);
        if (end == std::string::npos) end = part.size();
        words.push_back(part.substr(from, end - from));
        from = end;
    }
    return words;
}

std::vector<Line> BreakLines(const Text& text, int fontSize, float maxWidth, const FontMetrics& metrics) {
    const Color base = text.displayColor();
    // Runs with a size of their own shrink along with best fit: a text of size 20 tried at 10
    // draws a size-30 run at 15.
    const float sizeRatio = text.fontSize > 0 ? float(fontSize) / float(text.fontSize) : 1.0f;
    const bool wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<Line> lines(1);
    auto style = [&](const TextRun& run, TextPiece& piece) {
        piece.bold = run.bold || text.bold;
        piece.fontSize = run.size ? std::max(1, int(std::lround(*run.size * sizeRatio))) : fontSize;
        // A run's colour keeps the base alpha as a factor, so a faded label fades its coloured
        // parts too.
        piece.color = run.color ? Color{run.color->r, run.color->g, run.color->b, run.color->a * base.a} : base;
    };
    auto commit = [&](TextPiece&& piece) {
        if (piece.text.empty()) return;
        Line& line = lines.back();
        piece.origin.x = line.size.x;
        line.size.x += piece.size.x;
        line.size.y = std::max(line.size.y, piece.size.y);
        line.pieces.push_back(std::move(piece));
    };
    auto place = [&](const TextRun& run, const std::string& part) {
        if (part.empty()) return;
        TextPiece piece;
        style(run, piece);
        if (!wrap) {
            piece.text = part;
            piece.size = metrics.Measure(part, piece.fontSize, piece.bold);
            commit(std::move(piece));
            return;
        }
        // Words join the run's piece on this line while they fit; a word that does not starts a
        // new line without its spaces (a word wider than the whole line stays on a line of its own).
        for (const std::string& word : Words(part)) {
            const std::string joined = piece.text + word;
            const vec2 size = metrics.Measure(joined, piece.fontSize, piece.bold);
            // The first word on a line is taken whatever its width, or a blank line would come
            // before it.
            const bool lineHasInk = !lines.back().pieces.empty() || !piece.text.empty();
            // The line's width counts only committed pieces, and size the piece being built with
            // this word: 60 + 50 breaks at a limit of 100.
            if (lineHasInk && lines.back().size.x + size.x > maxWidth) {
                const std::size_t ink = word.find_first_not_of(' ');
                if (ink == std::string::npos) continue;  // spaces at a break vanish
                commit(std::move(piece));
                lines.emplace_back();
                piece = TextPiece{};
                style(run, piece);
                piece.text = word.substr(ink);
                piece.size = metrics.Measure(piece.text, piece.fontSize, piece.bold);
            } else {
                piece.text = joined;
                piece.size = size;
            }
        }
        commit(std::move(piece));
    };
    for (const TextRun& run : text.runs()) {
        std::size_t from = 0;
        // Each '\n' opens a line even with nothing after it, so "a\n" makes two lines.
        for (std::size_t nl; (nl = run.text.find('\n', from)) != std::string::npos; from = nl + 1) {
            place(run, run.text.substr(from, nl - from));
            lines.emplace_back();
        }
        place(run, run.text.substr(from));
    }
    // An empty line is as tall as the text's own size.
    const float emptyHeight = metrics.Measure(" ", fontSize, text.bold).y;
    for (Line& line : lines)
        if (line.size.y <= 0) line.size.y = emptyHeight;
    return lines;
}

vec2 Extent(const std::vector<Line>& lines) {
    vec2 total(0, 0);
    for (const Line& line : lines) total = {std::max(total.x, line.size.x), total.y + line.size.y};
    return total;
}

// 0 left/lower, 0.5 centre, 1 right/upper.
vec2 AlignmentFractions(TextAnchor anchor) {
    // Relies on the enum's order, three per row: MiddleRight is 5, giving 0.5 * 2 = 1 across and 1
    // - 0.5 * 1 = 0.5 up.
    const int index = int(anchor);
    return {0.5f * float(index % 3), 1.0f - 0.5f * float(index / 3)};
}

}  // namespace

std::vector<TextPiece> LayoutText(const Text& text, vec2 rectSize, const FontMetrics& metrics) {
    int fontSize = text.resizeTextForBestFit ? text.resizeTextMaxSize : text.fontSize;
    std::vector<Line> lines = BreakLines(text, fontSize, rectSize.x, metrics);
    // Goes down from the maximum one unit at a time; at the minimum the text is kept even if it
    // doesn't fit.
    while (text.resizeTextForBestFit && fontSize > text.resizeTextMinSize) {
        const vec2 extent = Extent(lines);
        if (extent.x <= rectSize.x && extent.y <= rectSize.y) break;
        lines = BreakLines(text, --fontSize, rectSize.x, metrics);
    }
    const vec2 align = AlignmentFractions(text.alignment);
    const vec2 extent = Extent(lines);
    // For text 40 high in a rectangle of 100, middle alignment gives 60 * 0.5 + 40 = 70, so the
    // lines run from 70 down to 30.
    float top = (rectSize.y - extent.y) * align.y + extent.y;
    std::vector<TextPiece> out;
    for (Line& line : lines) {
        const float left = (rectSize.x - line.size.x) * align.x;
        top -= line.size.y;
        for (TextPiece& piece : line.pieces) {
            // Smaller pieces are centred in the line's height: one 10 high on a line of 20 is
            // raised by 5.
            piece.origin = {left + piece.origin.x, top + (line.size.y - piece.size.y) * 0.5f};
            out.push_back(std::move(piece));
        }
    }
    return out;
}

vec2 LaidOutExtent(const std::vector<TextPiece>& pieces) {
    if (pieces.empty()) return {0, 0};
    // Only pieces count, so blank lines at the ends add nothing.
    vec2 lo = pieces.front().origin, hi = lo;
    for (const TextPiece& piece : pieces) {
        lo = {std::min(lo.x, piece.origin.x), std::min(lo.y, piece.origin.y)};
        hi = {std::max(hi.x, piece.origin.x + piece.size.x), std::max(hi.y, piece.origin.y + piece.size.y)};
    }
    return hi - lo;
}

}  // namespace engine
