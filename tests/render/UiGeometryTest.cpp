/*
 * Checks the arithmetic behind the UI without a GL context: where an element's corners fall in
 * pixels, which triangles a partly filled image or a rounded rectangle becomes, and which atlas
 * cell a sprite name leads to. The layout tests build a canvas and an element in a World and ask
 * for its corners. The shape tests measure area and extent instead of comparing vertices, so the
 * triangulation may change as long as the covered region stays the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "render/SpriteAtlas.h"
#include "render/UiGeometry.h"

using engine::vec2;
using Method = engine::Image::FillMethod;

namespace {

// Builds a new canvas on each call and hangs one element under it. The returned reference points
// into the world, so the world must outlive it.
engine::RectTransform& MakeElement(engine::World& world, vec2 anchorMin, vec2 anchorMax, vec2 pivot, vec2 size,
                                   vec2 position) {
    auto& canvas = world.CreateGameObject("Canvas").AddComponent<engine::Canvas>();
    auto& obj = world.CreateGameObject("Element", &canvas.transform());
    auto& rect = engine::RectTransform::Of(obj);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

struct WindowSize {
    int width, height;
};

class PixelCornersTest : public ::testing::TestWithParam<WindowSize> {
protected:
    engine::World world;
};

// A 200 x 100 badge 20 units in from the right and 40 down from the top, as the layout for
// 1080 x 1920 places it on every screen: scaled by the blend of the width and height ratios.
TEST_P(PixelCornersTest, ATopRightBadgeScalesWithTheScreen) {
    const auto [w, h] = GetParam();
    world.screen().width = w;
    world.screen().height = h;
    auto& rect = MakeElement(world, {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -40});
    // At 540 x 960 both ratios are 0.5, so the scale is 0.5 and the right edge lands at 540 - 10 =
    // 530. At 1280 x 720 the ratios are 1.185 and 0.375, whose product has the root 0.667, so the
    // same margin is 13.3 pixels.
    const float scale = std::sqrt(float(w) / 1080.0f * float(h) / 1920.0f);
    const auto corners = render::PixelCorners(rect, w, h);
    EXPECT_NEAR(corners[2].x, float(w) - 20 * scale, 0.01f);
    EXPECT_NEAR(corners[2].y, float(h) - 40 * scale, 0.01f);
    // Corner 0 is the lower left and corner 2 the upper right, with y counted up from the bottom.
    // The far side is margin plus size: 20 + 200 = 220 across and 40 + 100 = 140 down.
    EXPECT_NEAR(corners[0].x, float(w) - 220 * scale, 0.01f);
    EXPECT_NEAR(corners[0].y, float(h) - 140 * scale, 0.01f);
}

TEST_P(PixelCornersTest, AStretchedPanelCoversTheFramebuffer) {
    const auto [w, h] = GetParam();
    world.screen().width = w;
    world.screen().height = h;
    auto& rect = MakeElement(world, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    const auto corners = render::PixelCorners(rect, w, h);
    EXPECT_NEAR(corners[0].x, 0, 0.01f);
    EXPECT_NEAR(corners[0].y, 0, 0.01f);
    EXPECT_NEAR(corners[2].x, float(w), 0.01f);
    EXPECT_NEAR(corners[2].y, float(h), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, PixelCornersTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{720, 1280}, WindowSize{1080, 1920},
                                           WindowSize{1280, 720}));

TEST(PixelCorners, AScreenNotYetResizedIsStretchedToTheFramebuffer) {
    engine::World world;
    world.screen().width = 540;
    world.screen().height = 960;
    auto& rect = MakeElement(world, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The layout still believes in 540 x 960 while the framebuffer is twice that, so the corners
    // must be scaled by 2 to reach its edges.
    const auto corners = render::PixelCorners(rect, 1080, 1920);
    EXPECT_NEAR(corners[2].x, 1080, 0.01f);
    EXPECT_NEAR(corners[2].y, 1920, 0.01f);
}

// An empty list passes, so a fill without triangles is judged by its area alone. The small slack
// absorbs rounding at the edges of the box.
bool AllIn(const std::vector<vec2>& points, vec2 lo, vec2 hi) {
    for (vec2 p : points)
        if (p.x < lo.x - 1e-5f || p.y < lo.y - 1e-5f || p.x > hi.x + 1e-5f || p.y > hi.y + 1e-5f) return false;
    return true;
}

// Amounts, areas and boxes are in the unit square, so the expected area equals the amount once
// that is held to at most 1.
struct FillCase {
    const char* name;
    Method method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    vec2 lo, hi;  // the box every point lies in
};

class FillTrianglesTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTrianglesTest, CoversTheFilledPartOnly) {
    const FillCase& c = GetParam();
    const auto triangles = render::FillTriangles(c.method, c.origin, c.clockwise, c.amount);
    EXPECT_EQ(triangles.size() % 3, 0u);
    // Area and box are needed together: the clockwise and counter-clockwise quarters both cover
    // 0.25, and the box tells them apart. Overlapping triangles would stay in the box but push the
    // area up.
    EXPECT_NEAR(render::TriangleArea(triangles), c.area, 1e-4f);
    EXPECT_TRUE(AllIn(triangles, c.lo, c.hi));
}

INSTANTIATE_TEST_SUITE_P(
    Fills, FillTrianglesTest,
    ::testing::Values(
        FillCase{"RadialEmpty", Method::Radial360, 0, true, 0.0f, 0.0f, {0, 0}, {1, 1}},
        // From the bottom, clockwise on a screen whose y is up: the lower-left quarter.
        FillCase{"RadialQuarterClockwise", Method::Radial360, 0, true, 0.25f, 0.25f, {0, 0}, {0.5f, 0.5f}},
        FillCase{"RadialQuarterCounterClockwise", Method::Radial360, 0, false, 0.25f, 0.25f, {0.5f, 0}, {1, 0.5f}},
        FillCase{"RadialQuarterFromTheTop", Method::Radial360, 2, true, 0.25f, 0.25f, {0.5f, 0.5f}, {1, 1}},
        FillCase{"RadialEighthEndsAtACorner", Method::Radial360, 0, true, 0.125f, 0.125f, {0, 0}, {0.5f, 0.5f}},
        FillCase{"RadialFull", Method::Radial360, 0, true, 1.0f, 1.0f, {0, 0}, {1, 1}},
        FillCase{"RadialThreeQuarters", Method::Radial360, 1, true, 0.75f, 0.75f, {0, 0}, {1, 1}},
        FillCase{"HorizontalFromTheLeft", Method::Horizontal, 0, true, 0.3f, 0.3f, {0, 0}, {0.3f, 1}},
        FillCase{"HorizontalFromTheRight", Method::Horizontal, 1, true, 0.3f, 0.3f, {0.7f, 0}, {1, 1}},
        FillCase{"VerticalFromTheBottom", Method::Vertical, 0, true, 0.6f, 0.6f, {0, 0}, {1, 0.6f}},
        FillCase{"AmountAboveOneIsFull", Method::Horizontal, 0, true, 3.0f, 1.0f, {0, 0}, {1, 1}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// For the pill, a radius of 100 on a 400 x 60 shape is cut to 60 / 2 = 30, and the expected area
// is worked out from that 30.
struct RoundedCase {
    const char* name;
    vec2 size;
    float radius, feather;
    float radiusUsed;  // after clamping to half the shorter side
};

class RoundedRectTest : public ::testing::TestWithParam<RoundedCase> {};

// Weighted by alpha, the triangles cover what a rounded rectangle covers (the soft band is centred
// on the edge, so it adds as much outside as it takes inside), and nothing pokes out further than
// half the band.
TEST_P(RoundedRectTest, CoversTheRoundedRectangleAndNoMore) {
    const RoundedCase& c = GetParam();
    std::vector<render::ShadedPoint> shape;
    // The large on-screen radius asks for many segments, so that the straight pieces come close
    // enough to the true curve for the area check.
    render::AddRoundedRect(shape, c.size, c.radius, c.feather, /*radiusPx=*/400);
    ASSERT_FALSE(shape.empty());
    ASSERT_EQ(shape.size() % 3, 0u);
    float area = 0;
    vec2 lo(1e9f), hi(-1e9f);
    for (std::size_t i = 0; i < shape.size(); i += 3) {
        // Points are stored as fractions of the size, so they are scaled back to units first;
        // otherwise lengths in x and y could not be compared on a shape that isn't square.
        const vec2 a = (shape[i + 1].at - shape[i].at) * c.size, b = (shape[i + 2].at - shape[i].at) * c.size;
        // Alpha runs linearly across a triangle, so the mean of its three corners times the area
        // is exactly what the triangle covers.
        const float alpha = (shape[i].alpha + shape[i + 1].alpha + shape[i + 2].alpha) / 3;
        area += 0.5f * std::abs(a.x * b.y - a.y * b.x) * alpha;
        for (int k = 0; k < 3; ++k) {
            lo = glm::min(lo, shape[i + std::size_t(k)].at * c.size);
            hi = glm::max(hi, shape[i + std::size_t(k)].at * c.size);
        }
    }
    const float r = c.radiusUsed;
    // Four quarter circles fill πr² of the 4r² in the corner squares, and the rest is lost. For
    // the 200 x 100 shape with radius 20 that is 20000 - 0.858 * 400, about 19657.
    const float expected = c.size.x * c.size.y - (4 - 3.14159265f) * r * r;
    EXPECT_NEAR(area, expected, expected * 2e-3f + c.feather * c.feather * 4);
    const float reach = c.feather * 0.5f + 1e-3f;
    EXPECT_GE(lo.x, -reach);
    EXPECT_GE(lo.y, -reach);
    EXPECT_LE(hi.x, c.size.x + reach);
    EXPECT_LE(hi.y, c.size.y + reach);
    // The rectangle's own corner stays clear: the nearest point to it is a radius's worth in.
    float nearest = 1e9f;
    // The faded outer points of the soft band have no ink and are left out. The curve comes within
    // r(√2 - 1) of the corner, 8.28 for a radius of 20, and the factor 0.9 leaves room for the
    // band.
    for (const auto& p : shape)
        if (p.alpha > 0) nearest = std::min(nearest, glm::length(p.at * c.size));
    EXPECT_GT(nearest, r * (std::sqrt(2.0f) - 1) * 0.9f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RoundedRectTest,
    ::testing::Values(RoundedCase{"LargeCard", {860, 1000}, 189, 1, 189},
                      RoundedCase{"WideButton", {520, 130}, 28.6f, 0.5f, 28.6f},
                      RoundedCase{"HardEdged", {200, 100}, 20, 0, 20},
                      RoundedCase{"RadiusPastHalfIsAPill", {400, 60}, 100, 2, 30},
                      RoundedCase{"SmallWorldLabel", {2.4f, 0.9f}, 0.2f, 0.01f, 0.2f}),
    [](const ::testing::TestParamInfo<RoundedCase>& info) { return std::string(info.param.name); });

TEST(RoundedRect, ABiggerCornerOnScreenGetsMoreSegments) {
    std::vector<render::ShadedPoint> small, large;
    // The two calls differ in the last argument alone, so extra triangles can come only from the
    // corner's size on screen.
    render::AddRoundedRect(small, {100, 100}, 20, 1, 4);
    render::AddRoundedRect(large, {100, 100}, 20, 1, 400);
    EXPECT_GT(large.size(), small.size());
}

TEST(SpriteAtlas, KnownIconsHaveTheirOwnCellsAndUnknownOnesARoundedRect) {
    const render::SpriteAtlas atlas;
    EXPECT_NE(atlas.UvOf("icon_coin"), atlas.UvOf("icon_magnet"));
    EXPECT_EQ(atlas.UvOf("icon_sound"), atlas.UvOf("icon_sound_on"));
    EXPECT_NE(atlas.UvOf("icon_sound_on"), atlas.UvOf("icon_sound_off"));
    EXPECT_EQ(atlas.UvOf("no_such_sprite"), atlas.UvOf("ui_rounded"));
    // The plain square is solid white; a round sprite's corner is clear and its centre solid.
    EXPECT_EQ(atlas.PixelAt(1, 1), 0xFFFFFFFFu);
    const engine::Rect round = atlas.UvOf("ui_round");
    // The cell is given in fractions of the atlas and must be multiplied back to pixels. The low
    // byte of a pixel is read as its alpha.
    const int x0 = int(round.x * render::SpriteAtlas::kWidth), y0 = int(round.y * render::SpriteAtlas::kHeight);
    EXPECT_EQ(atlas.PixelAt(x0, y0) & 0xFFu, 0u);
    EXPECT_EQ(atlas.PixelAt(x0 + render::SpriteAtlas::kCell / 2, y0 + render::SpriteAtlas::kCell / 2) & 0xFFu, 0xFFu);
}

}  // namespace
