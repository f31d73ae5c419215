/*
 * Works out UI shapes as plain lists of points, with no GL calls and no state kept between calls.
 * FillTriangles and AddRoundedRect answer in fractions of a rectangle, which the caller maps onto
 * the element, while PixelCorners answers in framebuffer pixels. Straight and full fills are made
 * by AddQuad; a partial radial fill goes to RadialFan, which relies on FillTriangles having ruled
 * out an amount of zero.
 */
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
    // A screen without a size would divide by zero, so that axis is left unscaled.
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
    // Dividing by the larger component makes that one reach 0.5, the distance from centre to side:
    // angle 0 gives (1, 0.5), an eighth of a turn gives (1, 1).
    const vec2 dir(std::cos(angle), std::sin(angle));
    return vec2(0.5f, 0.5f) + dir * (0.5f / std::max(std::abs(dir.x), std::abs(dir.y)));
}

std::vector<vec2> RadialFan(int origin, bool clockwise, float amount) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // Origins 0 to 3 start at the bottom, right, top and left. A clockwise sweep is negative, so
    // origin 0 with amount 0.25 runs from -90 to -180 degrees and passes the corner at -135.
    const float start = -0.5f * kPi + 0.5f * kPi * float(std::clamp(origin, 0, 3));
    const float sweep = 2.0f * kPi * amount * (clockwise ? -1.0f : 1.0f);
    // The boundary bends only at the corners, so the fan is exact with them included.
    std::vector<float> angles{start};
    const float step = 0.5f * kPi, firstCorner = 0.25f * kPi;
    for (int k = -8; k <= 8; ++k) {
        const float corner = firstCorner + step * float(k);
        // The share of the sweep at which the corner comes; dividing by the signed sweep makes it
        // positive in either direction. A zero sweep must not get here.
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
            // A full turn needs no fan, just the square's two triangles.
            if (amount >= 1.0f) {
                AddQuad(out, {0, 0}, {1, 1});
                return out;
            }
            return RadialFan(origin, clockwise, amount);
    }
}

void AddRoundedRect(std::vector<ShadedPoint>& out, vec2 size, float radius, float feather, float radiusPx) {
    if (size.x <= 0 || size.y <= 0) return;
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(size.x, size.y));
    // With the band no wider than the radius, `inner` below stays at least half the radius and
    // never turns negative. A radius of 0 therefore also means no soft edge.
    feather = std::clamp(feather, 0.0f, radius);
    // Facets of a quarter circle cut at most about a tenth of a pixel from it.
    const int segments = std::clamp(int(std::ceil(1.6f * std::sqrt(std::max(radiusPx, 0.0f)))), 1, 24);
    constexpr float kQuarter = 0.5f * std::numbers::pi_v<float>;
    const vec2 toFraction = vec2(1, 1) / size;
    const vec2 centres[4] = {{size.x - radius, size.y - radius}, {radius, size.y - radius}, {radius, radius},
                             {size.x - radius, radius}};
    // Around the outline anticlockwise from the right edge's top; each point with its outward
    // direction, which is the edge's normal where the outline is straight.
    auto point = [&](int k, float reach) {
        // Each corner owns segments + 1 points, both ends of its arc included; the straight sides
        // appear between the last point of one corner and the first of the next.
        const int corner = k / (segments + 1), step = k % (segments + 1);
        const float angle = kQuarter * (float(corner) + float(step) / float(segments));
        return (centres[corner] + vec2(std::cos(angle), std::sin(angle)) * reach) * toFraction;
    };
    const int points = 4 * (segments + 1);
    const float inner = radius - 0.5f * feather, outer = radius + 0.5f * feather;
    const ShadedPoint middle{vec2(0.5f, 0.5f), 1};
    for (int k = 0; k < points; ++k) {
        const int next = (k + 1) % points;
        const ShadedPoint a{point(k, inner), 1}, b{point(next, inner), 1};
        out.insert(out.end(), {middle, a, b});
        if (feather <= 0) continue;
        const ShadedPoint fa{point(k, outer), 0}, fb{point(next, outer), 0};
        out.insert(out.end(), {a, fa, fb, a, fb, b});
    }
}

float TriangleArea(const std::vector<vec2>& triangles) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const vec2 a = triangles[i + 1] - triangles[i], b = triangles[i + 2] - triangles[i];
        // The absolute value makes winding irrelevant; overlapping triangles would count twice.
        area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
    }
    return area;
}

}  // namespace render
