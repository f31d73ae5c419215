/*
 * Draws the UI's sprites into one RGBA pixel buffer when the atlas is constructed, and afterwards
 * only answers questions about it. Each sprite is a function from a point to an Ink, built from a
 * few inside/outside tests; DrawCell samples it across one cell and writes colour and alpha.
 * Points run from -0.5 to 0.5 in both directions with y up, so sizes are shares of a cell. A
 * sprite's position in the constructor's list is its cell number, which UvOf later turns into
 * texture coordinates.
 */
#include "render/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/Math.h"

namespace render {

namespace {

using engine::vec2;

// How much of a shape covers a point and how light it is there (1 white, lower a shaded detail).
struct Ink {
    // The default Ink covers nothing, so a shape returns an empty one for points outside it.
    float cover = 0;
    float shade = 1;
};
using Shape = std::function<Ink(vec2)>;

constexpr float kPi = std::numbers::pi_v<float>;

bool InCircle(vec2 p, vec2 c, float r) { return glm::length(p - c) <= r; }
bool InBox(vec2 p, vec2 lo, vec2 hi) { return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y; }
// A signed distance test: q is measured from the corner circle's centre. With half 0.5 and r 0.22,
// the point (0.48, 0.48) gives q = (0.2, 0.2), whose length 0.28 exceeds 0.22, so the corner is
// cut; (0.48, 0) gives 0.2 and is inside.
bool InRounded(vec2 p, vec2 half, float r) {
    const vec2 q = glm::abs(p) - half + vec2(r, r);
    return glm::length(glm::max(q, vec2(0, 0))) + std::min(std::max(q.x, q.y), 0.0f) <= r;
}
// Counts the edges crossed by a ray going right from p; an odd count means inside, so concave
// outlines work too. j starts at the last corner to close the outline. The slope's division cannot
// be by zero, since the first test passes only for edges whose ends differ in y.
bool InPolygon(vec2 p, const std::vector<vec2>& poly) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
    return inside;
}
Ink Solid(bool in, float shade = 1) { return in ? Ink{1, shade} : Ink{}; }

std::vector<vec2> Star() {
    std::vector<vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up and alternating between the tips at
        // 0.46 and the notches at 0.19. The shift down by 0.03 moves the star's extent from 0.46
        // and -0.37 to 0.43 and -0.40, nearer the middle of the cell.
        const float angle = kPi * 0.5f + kPi * float(i) / 5.0f, r = i % 2 ? 0.19f : 0.46f;
        points.emplace_back(r * std::cos(angle), r * std::sin(angle) - 0.03f);
    }
    return points;
}

Ink Coin(vec2 p) {
    if (!InCircle(p, {0, 0}, 0.46f)) return {};
    // The bar is tested before the shaded inner disc so that it stays white on top of it.
    if (InBox(p, {-0.05f, -0.2f}, {0.05f, 0.2f})) return {1, 1};
    return {1, InCircle(p, {0, 0}, 0.34f) ? 0.82f : 1.0f};
}
Ink Magnet(vec2 p) {
    const float r = glm::length(p - vec2(0, -0.02f));
    // The arc and the legs share the radii 0.18 and 0.42 and meet at y = -0.02, so the horseshoe
    // has no step; above 0.26 the tips are shaded.
    const bool arc = p.y < -0.02f && r <= 0.42f && r >= 0.18f;
    const bool legs = p.y >= -0.02f && p.y <= 0.42f && std::abs(p.x) >= 0.18f && std::abs(p.x) <= 0.42f;
    return Solid(arc || legs, p.y > 0.26f ? 0.75f : 1.0f);
}
Ink Shield(vec2 p) {
    const bool top = InBox(p, {-0.38f, 0.0f}, {0.38f, 0.42f});
    // The half-width shrinks evenly from 0.38 at y = 0 to nothing at -0.46; halfway, at -0.23, it
    // is 0.19.
    const bool point = p.y < 0 && p.y > -0.46f && std::abs(p.x) <= 0.38f * (1.0f + p.y / 0.46f);
    return Solid(top || point, p.x > 0 ? 0.85f : 1.0f);
}
Ink Speed(vec2 p) {
    return Solid(InPolygon(p, {{0.12f, 0.46f}, {-0.3f, -0.04f}, {-0.02f, -0.04f}, {-0.14f, -0.46f},
                               {0.3f, 0.08f}, {0.02f, 0.08f}}));
}
Ink Score(vec2 p) { return Solid(InPolygon(p, Star())); }
Ink ShapeIcon(vec2 p) { return Solid(std::abs(p.x) + std::abs(p.y) <= 0.44f, p.y < 0 ? 0.85f : 1.0f); }
Ink Ad(vec2 p) {
    if (!InRounded(p, {0.44f, 0.32f}, 0.1f)) return {};
    return {1, InPolygon(p, {{-0.1f, -0.16f}, {-0.1f, 0.16f}, {0.16f, 0}}) ? 0.6f : 1.0f};
}
Ink Sound(vec2 p) {
    const bool speaker = InPolygon(p, {{-0.4f, -0.12f}, {-0.4f, 0.12f}, {-0.2f, 0.12f}, {0.02f, 0.32f},
                                       {0.02f, -0.32f}, {-0.2f, -0.12f}});
    const float r = glm::length(p - vec2(0.02f, 0));
    // Two ring bands cut to a wedge that opens to the right from (0.02, 0); the limit on x keeps
    // them clear of the speaker.
    const bool waves = p.x > 0.1f && std::abs(p.y) < (p.x - 0.02f) * 1.1f &&
                       ((r > 0.14f && r < 0.22f) || (r > 0.3f && r < 0.38f));
    return Solid(speaker || waves);
}
Ink Music(vec2 p) {
    const bool heads = InCircle(p, {-0.22f, -0.28f}, 0.13f) || InCircle(p, {0.24f, -0.2f}, 0.13f);
    const bool stems = InBox(p, {-0.13f, -0.28f}, {-0.05f, 0.38f}) || InBox(p, {0.33f, -0.2f}, {0.41f, 0.44f});
    const bool beam = InPolygon(p, {{-0.13f, 0.28f}, {-0.13f, 0.42f}, {0.41f, 0.5f}, {0.41f, 0.36f}});
    return Solid(heads || stems || beam);
}
Ink Haptic(vec2 p) {
    if (InRounded(p, {0.18f, 0.34f}, 0.07f)) return {1, InBox(p, {-0.12f, -0.22f}, {0.12f, 0.26f}) ? 0.8f : 1.0f};
    // Taking the absolute value of x draws the bars on both sides of the body with one test.
    const float x = std::abs(p.x);
    const bool waves = std::abs(p.y) < 0.2f && ((x > 0.25f && x < 0.31f) || (x > 0.37f && x < 0.43f));
    return Solid(waves);
}
Ink Gear(vec2 p) {
    const float r = glm::length(p), angle = std::atan2(p.y, p.x);
    // The cosine of eight times the angle peaks eight times a turn, giving eight teeth; a higher
    // threshold than 0.2 would make them narrower.
    const bool tooth = std::cos(angle * 8.0f) > 0.2f && r <= 0.46f;
    return Solid((r <= 0.36f || tooth) && r >= 0.14f);
}
Ink Gift(vec2 p) {
    const bool box = InBox(p, {-0.36f, -0.42f}, {0.36f, 0.12f}) || InBox(p, {-0.42f, 0.12f}, {0.42f, 0.26f});
    const bool bow = InCircle(p, {-0.12f, 0.34f}, 0.1f) || InCircle(p, {0.12f, 0.34f}, 0.1f);
    const bool ribbon = std::abs(p.x) < 0.06f;
    if (box) return {1, ribbon ? 0.7f : 1.0f};
    return Solid(bow, 0.7f);
}
Ink Lock(vec2 p) {
    // The body covers y from -0.42 to 0.14 and is tested first, so it hides the shackle's ends,
    // which start at 0.1; the overlap leaves no gap between them.
    if (InRounded(p - vec2(0, -0.14f), {0.34f, 0.28f}, 0.06f))
        return {1, InCircle(p, {0, -0.1f}, 0.07f) || InBox(p, {-0.03f, -0.26f}, {0.03f, -0.1f}) ? 0.6f : 1.0f};
    const float r = glm::length(p - vec2(0, 0.16f));
    return Solid(p.y > 0.1f && r >= 0.16f && r <= 0.26f);
}
// Fills the whole cell, whose side is 1 in these units, so kRoundedBorder is directly the share of
// the side that the header promises.
Ink Rounded(vec2 p) { return Solid(InRounded(p, {0.5f, 0.5f}, SpriteAtlas::kRoundedBorder)); }
Ink Round(vec2 p) { return Solid(InCircle(p, {0, 0}, 0.5f)); }
Ink Ring(vec2 p) {
    const float r = glm::length(p);
    return Solid(r <= 0.48f && r >= 0.36f);
}
Ink Square(vec2) { return {1, 1}; }

// Crossed out: a clear band and a bar along the diagonal.
Shape Off(Shape base) {
    // The base is captured by value because the returned function outlives the parameter.
    return [base](vec2 p) {
        // Distance from the line x + y = 0, which runs from the top left to the bottom right. The
        // bar takes 0.05 on either side and must be tested before the clear band of 0.1 that
        // surrounds it; the limit on x - y stops the bar short of the cell's corners.
        const float d = std::abs(p.x + p.y) / std::numbers::sqrt2_v<float>;
        if (d < 0.05f && std::abs(p.x - p.y) < 0.9f) return Ink{1, 1};
        if (d < 0.1f) return Ink{};
        return base(p);
    };
}

// The colour a sprite has of its own (a coin is gold under a white tint).
struct Paint {
    float r = 1, g = 1, b = 1;
};

// Four samples per pixel soften the edges.
void DrawCell(std::vector<std::uint8_t>& pixels, int cell, const Shape& shape, Paint paint) {
    // Cells are numbered along the rows from row 0. The number must stay below kColumns * kRows,
    // which is 32, or the writes below would run past the buffer.
    const int cellX = (cell % SpriteAtlas::kColumns) * SpriteAtlas::kCell;
    const int cellY = (cell / SpriteAtlas::kColumns) * SpriteAtlas::kCell;
    constexpr std::array<vec2, 4> kSamples{vec2(0.25f, 0.25f), vec2(0.75f, 0.25f), vec2(0.25f, 0.75f), vec2(0.75f, 0.75f)};
    for (int y = 0; y < SpriteAtlas::kCell; ++y)
        for (int x = 0; x < SpriteAtlas::kCell; ++x) {
            float cover = 0, shade = 0;
            for (vec2 s : kSamples) {
                const vec2 p = (vec2(float(x), float(y)) + s) / float(SpriteAtlas::kCell) - vec2(0.5f, 0.5f);
                const Ink ink = shape(p);
                cover += ink.cover * 0.25f;
                // Shade is weighted by cover so that samples outside the shape do not count
                // towards the grey.
                shade += ink.cover * ink.shade * 0.25f;
            }
            const std::size_t at = (std::size_t(cellY + y) * SpriteAtlas::kWidth + std::size_t(cellX + x)) * 4;
            // Dividing by cover keeps edge pixels as light as the shape itself and leaves the
            // softening to alpha: with two of four samples white, grey stays 255 and alpha is 128.
            // Pixels with no cover keep the full paint colour at alpha 0, so filtering does not
            // pull a dark fringe into the edge.
            const float grey = 255.0f * (cover > 0 ? shade / cover : 1.0f);
            pixels[at] = std::uint8_t(std::lround(grey * paint.r));
            pixels[at + 1] = std::uint8_t(std::lround(grey * paint.g));
            pixels[at + 2] = std::uint8_t(std::lround(grey * paint.b));
            pixels[at + 3] = std::uint8_t(std::lround(255.0f * cover));
        }
}

}  // namespace

SpriteAtlas::SpriteAtlas() : pixels_(std::size_t(kWidth) * kHeight * 4, 0) {
    const std::vector<std::pair<std::string, Shape>> sprites{
        {"", Square},
        {"ui_rounded", Rounded},
        {"ui_round", Round},
        {"ui_ring", Ring},
        {"icon_coin", Coin},
        {"icon_magnet", Magnet},
        {"icon_shield", Shield},
        {"icon_speed", Speed},
        {"icon_score", Score},
        {"icon_shape", ShapeIcon},
        {"icon_ad", Ad},
        {"icon_sound_on", Sound},
        {"icon_sound_off", Off(Sound)},
        {"icon_music_on", Music},
        {"icon_music_off", Off(Music)},
        {"icon_haptic_on", Haptic},
        {"icon_haptic_off", Off(Haptic)},
        {"icon_settings", Gear},
        {"icon_gift", Gift},
        {"icon_lock", Lock},
    };
    // The one sprite with a colour of its own: full white becomes (255, 199, 56).
    constexpr Paint kGold{1.0f, 0.78f, 0.22f};
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // The loop index is both the cell drawn and the cell stored, so the two cannot drift
        // apart. Adding a sprite at the end of the list leaves the existing cells where they are.
        DrawCell(pixels_, int(i), sprites[i].second, sprites[i].first == "icon_coin" ? kGold : Paint{});
        entries_.push_back({sprites[i].first, int(i)});
    }
}

engine::Rect SpriteAtlas::UvOf(const std::string& sprite) const {
    // "icon_sound" reads as "icon_sound_on"; anything unknown as a rounded rect.
    auto find = [this](const std::string& id) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    };
    auto it = find(sprite);
    if (it == entries_.end()) it = find(sprite + "_on");
    // This last lookup is used without a check, so "ui_rounded" must stay in the constructor's
    // list.
    if (it == entries_.end()) it = find("ui_rounded");
    // Half a texel in from the edges keeps neighbours from bleeding in under filtering.
    const float inset = 0.5f;
    // "icon_sound_off" is cell 12, so column 4 and row 1: its rectangle starts at pixel (256.5,
    // 64.5) and is 63 wide, which gives u = 0.501 and a width of 0.123.
    const float x = float((it->cell % kColumns) * kCell) + inset, y = float((it->cell / kColumns) * kCell) + inset;
    const float size = float(kCell) - 2 * inset;
    return {x / kWidth, y / kHeight, size / kWidth, size / kHeight};
}

// Also true for an unknown id, because UvOf falls back to the same cell. The exact comparison
// holds since both sides come from the same arithmetic.
bool SpriteAtlas::IsRoundedRect(const std::string& sprite) const { return UvOf(sprite) == UvOf("ui_rounded"); }

std::uint32_t SpriteAtlas::PixelAt(int x, int y) const {
    // Red ends up in the top byte and alpha in the lowest, so the coin's gold reads as 0xFFC738FF.
    // x and y must lie inside the atlas; the index is not checked.
    const std::size_t at = (std::size_t(y) * kWidth + std::size_t(x)) * 4;
    return std::uint32_t(pixels_[at]) << 24 | std::uint32_t(pixels_[at + 1]) << 16 |
           std::uint32_t(pixels_[at + 2]) << 8 | pixels_[at + 3];
}

}  // namespace render
