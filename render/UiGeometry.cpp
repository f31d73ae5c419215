#include "render/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace render {

using engine::vec2;

std::array<vec2, 4> PixelCorners(const engine::RectTransform& rect, int widthPx, int heightPx) {
    const engine::ScreenState& screen = rect.world().screen();
    const vec2 toFramebuffer(screen.width > 0 ? float(widthPx) / float(screen.width) : 1.0f,
                             screen.height > 0 ? float(heightPx) / float(screen.height) : 1.0f);
    const auto corners = rect.GetWorldCorners();
    std::array<vec2, 4> out;
    for (std::size_t i = 0; i < corners.size(); ++i) out[i] = vec2(corners[i]) * toFramebuffer;
    return out;
}

namespace {

void AddQuad(std::vector<vec2>& out, vec2 lo, vec2 hi) {
    out.insert(out.end(), {lo, {lo.x, hi.y}, hi, lo, hi, {hi.x, lo.y}});
}

// Where a ray from the square's centre at `angle` leaves the unit square.
vec2 EdgePoint(float angle) {
    const vec2 dir(std::cos(angle), std::sin(angle));
    return vec2(0.5f, 0.5f) + dir * (0.5f / std::max(std::abs(dir.x), std::abs(dir.y)));
}

std::vector<vec2> RadialFan(int origin, bool clockwise, float amount) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float start = -0.5f * kPi + 0.5f * kPi * float(std::clamp(origin, 0, 3));
    const float sweep = 2.0f * kPi * amount * (clockwise ? -1.0f : 1.0f);
    // The boundary bends only at the corners, so the fan is exact with them included.
    std::vector<float> angles{start};
    const float step = 0.5f * kPi, firstCorner = 0.25f * kPi;
    for (int k = -8; k <= 8; ++k) {
        const float corner = firstCorner + step * float(k);
        const float along = (corner - start) / sweep;
        if (along > 0.0f && along < 1.0f) angles.push_back(corner);
    }
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.push_back(start + sweep);
    std::vector<vec2> out;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
        out.insert(out.end(), {vec2(0.5f, 0.5f), EdgePoint(angles[i]), EdgePoint(angles[i + 1])});
    return out;
}

}  // namespace

std::vector<vec2> FillTriangles(engine::Image::FillMethod method, int origin, bool clockwise, float amount) {
    using Method = engine::Image::FillMethod;
    amount = std::clamp(amount, 0.0f, 1.0f);
    std::vector<vec2> out;
    if (amount <= 0.0f) return out;
    switch (method) {
        case Method::Horizontal:
            origin == 1 ? AddQuad(out, {1 - amount, 0}, {1, 1}) : AddQuad(out, {0, 0}, {amount, 1});
            return out;
        case Method::Vertical:
            origin == 1 ? AddQuad(out, {0, 1 - amount}, {1, 1}) : AddQuad(out, {0, 0}, {1, amount});
            return out;
        default:
            if (amount >= 1.0f) {
                AddQuad(out, {0, 0}, {1, 1});
                return out;
            }
            return RadialFan(origin, clockwise, amount);
    }
}

float TriangleArea(const std::vector<vec2>& triangles) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const vec2 a = triangles[i + 1] - triangles[i], b = triangles[i + 2] - triangles[i];
        area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
    }
    return area;
}

namespace {

struct Line {
    std::vector<TextPiece> pieces;
    vec2 size{0, 0};
};

std::vector<Line> BreakLines(const engine::Text& text, int fontSize, const TextMeasure& measure) {
    const engine::Color base = text.displayColor();
    const float sizeRatio = text.fontSize > 0 ? float(fontSize) / float(text.fontSize) : 1.0f;
    std::vector<Line> lines(1);
    auto place = [&](const engine::TextRun& run, const std::string& part) {
        if (part.empty()) return;
        TextPiece piece;
        piece.text = part;
        piece.bold = run.bold || text.bold;
        piece.fontSize = run.size ? std::max(1, int(std::lround(*run.size * sizeRatio))) : fontSize;
        piece.color = run.color ? engine::Color{run.color->r, run.color->g, run.color->b, run.color->a * base.a} : base;
        piece.size = measure(part, piece.fontSize, piece.bold);
        Line& line = lines.back();
        piece.origin.x = line.size.x;
        line.size.x += piece.size.x;
        line.size.y = std::max(line.size.y, piece.size.y);
        line.pieces.push_back(std::move(piece));
    };
    for (const engine::TextRun& run : text.runs()) {
        std::size_t from = 0;
        for (std::size_t nl; (nl = run.text.find('\n', from)) != std::string::npos; from = nl + 1) {
            place(run, run.text.substr(from, nl - from));
            lines.emplace_back();
        }
        place(run, run.text.substr(from));
    }
    // An empty line is as tall as the text's own size.
    const float emptyHeight = measure(" ", fontSize, text.bold).y;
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
vec2 AlignmentFractions(engine::TextAnchor anchor) {
    const int index = int(anchor);
    return {0.5f * float(index % 3), 1.0f - 0.5f * float(index / 3)};
}

}  // namespace

std::vector<TextPiece> LayoutText(const engine::Text& text, vec2 rectSize, const TextMeasure& measure) {
    int fontSize = text.resizeTextForBestFit ? text.resizeTextMaxSize : text.fontSize;
    std::vector<Line> lines = BreakLines(text, fontSize, measure);
    while (text.resizeTextForBestFit && fontSize > text.resizeTextMinSize) {
        const vec2 extent = Extent(lines);
        if (extent.x <= rectSize.x && extent.y <= rectSize.y) break;
        lines = BreakLines(text, --fontSize, measure);
    }
    const vec2 align = AlignmentFractions(text.alignment);
    const vec2 extent = Extent(lines);
    float top = (rectSize.y - extent.y) * align.y + extent.y;
    std::vector<TextPiece> out;
    for (Line& line : lines) {
        const float left = (rectSize.x - line.size.x) * align.x;
        top -= line.size.y;
        for (TextPiece& piece : line.pieces) {
            piece.origin = {left + piece.origin.x, top + (line.size.y - piece.size.y) * 0.5f};
            out.push_back(std::move(piece));
        }
    }
    return out;
}

}  // namespace render
