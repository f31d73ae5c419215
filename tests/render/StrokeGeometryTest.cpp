/*
 * Checks the coloured triangles built for ribbons, camera-facing squares and flat ground squares.
 * Vertices are compared with positions worked out by hand, and no window or GL context is opened.
 */
#include <gtest/gtest.h>

#include "render/StrokeGeometry.h"

using engine::vec3;
using render::ColorVertex;

namespace {

TEST(StrokeGeometry, RibbonTurnsToFaceTheCamera) {
    std::vector<ColorVertex> out;
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // The ribbon runs along x and is seen along z, so its width can go into y alone: 0.4 at x = 0
    // gives y = ±0.2, and 0.2 at x = 2 gives ±0.1.
    render::AppendRibbon(out, {{{0, 0, 0}, 0.4f, red}, {{2, 0, 0}, 0.2f, blue}}, {1, 0, -10});
    ASSERT_EQ(out.size(), 6u);
    for (const ColorVertex& v : out) {
        EXPECT_NEAR(v.position.z, 0, 1e-5f) << "spread across the view, not towards the camera";
        const float halfWidth = v.position.x == 0 ? 0.2f : 0.1f;
        EXPECT_NEAR(std::abs(v.position.y), halfWidth, 1e-5f);
        EXPECT_EQ(v.color, v.position.x == 0 ? red : blue);
        EXPECT_EQ(v.uv, engine::vec2(0.5f)) << "ribbons are solid, not round";
    }
}

TEST(StrokeGeometry, RibbonNeedsTwoPoints) {
    std::vector<ColorVertex> out;
    render::AppendRibbon(out, {{{0, 0, 0}, 1, {}}}, {0, 0, -5});
    EXPECT_TRUE(out.empty());
}

TEST(StrokeGeometry, BillboardSpansTheCameraPlane) {
    std::vector<ColorVertex> out;
    // The size is the full width, so the corners lie 1 to either side of the centre at x = 0, y =
    // 1.
    render::AppendBillboard(out, {0, 1, 5}, {1, 0, 0}, {0, 1, 0}, 2.0f, {});
    ASSERT_EQ(out.size(), 6u);
    for (const ColorVertex& v : out) {
        EXPECT_NEAR(std::abs(v.position.x), 1, 1e-5f);
        EXPECT_NEAR(std::abs(v.position.y - 1), 1, 1e-5f);
        EXPECT_EQ(v.position.z, 5);
    }
}

TEST(StrokeGeometry, GroundBlobLiesFlat) {
    std::vector<ColorVertex> out;
    render::AppendGroundBlob(out, {3, 0.02f, 7}, 0.5f, {});
    for (const ColorVertex& v : out) {
        EXPECT_FLOAT_EQ(v.position.y, 0.02f);
        EXPECT_NEAR(std::abs(v.position.x - 3), 0.5f, 1e-5f);
        EXPECT_NEAR(std::abs(v.position.z - 7), 0.5f, 1e-5f);
    }
}

}  // namespace
