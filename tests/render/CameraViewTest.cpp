/*
 * Checks the view used for drawing: where world points land in normalised device coordinates,
 * which spheres the frustum keeps, and how many pixels a sphere's radius covers. Each test sets up
 * the camera first and then takes a view of it with View(), at the fixed aspect of a 540 by 960
 * portrait screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "render/CameraView.h"

using engine::vec3;
using render::CameraView;

namespace {

class CameraViewTest : public ::testing::Test {
protected:
    CameraViewTest() : camera(world.CreateGameObject("Camera").AddComponent<engine::Camera>()) {
        camera.gameObject().SetTag("MainCamera");
        // These match the aspect in View(), so the engine's own conversion and the view describe
        // the same picture.
        world.screen().width = 540;
        world.screen().height = 960;
    }
    CameraView View() const { return CameraView::Of(camera, 540.0f / 960.0f); }

    // Must stay declared before camera, which refers to a component created in this world: members
    // are initialised in declaration order.
    engine::World world;
    engine::Camera& camera;
};

TEST_F(CameraViewTest, PointStraightAheadLandsMidScreen) {
    camera.transform().SetPositionAndRotation({3, 2, -5}, engine::math::Euler(15, 30, 0));
    const vec3 ahead = camera.transform().position() + camera.transform().forward() * 12.0f;
    const vec3 ndc = View().ToNdc(ahead);
    EXPECT_NEAR(ndc.x, 0, 1e-4f);
    EXPECT_NEAR(ndc.y, 0, 1e-4f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
}

// The game's space is left-handed: +x is right and +y up on screen when looking along +z, and a
// farther point has a greater depth.
TEST_F(CameraViewTest, KeepsTheGamesHandedness) {
    const CameraView v = View();
    EXPECT_GT(v.ToNdc({1, 0, 10}).x, 0.0f);
    EXPECT_GT(v.ToNdc({0, 1, 10}).y, 0.0f);
    EXPECT_LT(v.ToNdc({0, 0, 5}).z, v.ToNdc({0, 0, 50}).z);
}

// The picture agrees with the engine's own screen conversion used by the game for input.
TEST_F(CameraViewTest, AgreesWithTheEnginesViewportConversion) {
    camera.fieldOfView = 50;
    camera.transform().SetPositionAndRotation({0, 6, -9}, engine::math::Euler(25, -10, 0));
    const CameraView v = View();
    for (vec3 p : {vec3(1, 0, 4), vec3(-2, 1, 8), vec3(0.5f, 3, 2)}) {
        const vec3 ndc = v.ToNdc(p);
        const vec3 viewport = camera.WorldToViewportPoint(p);
        // Device coordinates run from -1 to 1 and the viewport from 0 to 1, so 0 becomes 0.5 and
        // 0.5 becomes 0.75.
        EXPECT_NEAR((ndc.x + 1) / 2, viewport.x, 1e-4f);
        EXPECT_NEAR((ndc.y + 1) / 2, viewport.y, 1e-4f);
    }
}

struct CullCase {
    const char* what;
    vec3 centre;
    float radius;
    bool visible;
};

TEST_F(CameraViewTest, FrustumCullsWhatCannotBeSeen) {
    camera.farClipPlane = 100;
    const CameraView v = View();
    // At depth 10 with a 60 degree field of view the half-height is 5.77 and the half-width 5.77 *
    // 0.5625 = 3.25. A sphere of radius 1 at x = 3.8 has its centre outside but reaches in to 2.8,
    // so it is kept.
    const CullCase cases[] = {
        {"ahead", {0, 0, 10}, 0.5f, true},
        {"behind the camera", {0, 0, -10}, 0.5f, false},
        {"just behind but large enough to reach the view", {0, 0, -1}, 2.0f, true},
        {"far off to the left", {-50, 0, 10}, 1.0f, false},
        {"beyond the far plane", {0, 0, 150}, 1.0f, false},
        {"straddling the edge", {3.8f, 0, 10}, 1.0f, true},
    };
    for (const CullCase& c : cases) EXPECT_EQ(v.frustum.IntersectsSphere(c.centre, c.radius), c.visible) << c.what;
}

TEST_F(CameraViewTest, OrthographicCameraMapsItsSizeToTheScreenEdge) {
    camera.orthographic = true;
    camera.orthographicSize = 4;
    const CameraView v = View();
    EXPECT_NEAR(v.ToNdc({0, 4, 10}).y, 1.0f, 1e-4f);
    // The size is the half-height; the half-width follows from the aspect, 4 * 0.5625 = 2.25.
    EXPECT_NEAR(v.ToNdc({4 * 540.0f / 960.0f, 0, 10}).x, 1.0f, 1e-4f);
}

TEST_F(CameraViewTest, PixelRadiusShrinksWithDistanceAndIsZeroBehind) {
    const CameraView view = View();
    // fov 60: at distance d the screen's half-height is d * tan(30 deg).
    const float expected = 1.0f / (10.0f * std::tan(glm::radians(30.0f))) * 480.0f;
    // Radius 1 over a half-height of 5.77, times 480 pixels for half the screen, gives about 83
    // pixels, and about 42 at twice the distance.
    EXPECT_NEAR(view.PixelRadius({0, 0, 10}, 1.0f, 960), expected, 0.5f);
    EXPECT_NEAR(view.PixelRadius({0, 0, 20}, 1.0f, 960), expected / 2, 0.5f);
    EXPECT_EQ(view.PixelRadius({0, 0, -5}, 1.0f, 960), 0.0f);
}

}  // namespace
