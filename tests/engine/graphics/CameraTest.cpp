/*
 * Checks how the camera maps points between world, viewport and screen, and which camera counts as
 * the main one. Results are compared with values worked out by trigonometry or sent there and
 * back. The fixture's world owns the cameras; loops that build several destroy one and run a frame
 * before making the next. Pixel figures rest on a 1080 by 1920 screen with its origin at the lower
 * left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"

using namespace engine;

namespace {


// Compares component by component, so `tol` bounds the error on each axis rather than the distance
// between the points.
void ExpectNear(vec3 a, vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class CameraTest : public ::testing::Test {
protected:
    Camera& MakeCamera(vec3 position, vec3 euler = {0, 0, 0}) {
        GameObject& obj = world.CreateGameObject("Main Camera");
        obj.SetTag("MainCamera");
        obj.transform().SetPosition(position);
        obj.transform().SetEulerAngles(euler);
        return obj.AddComponent<Camera>();
    }
    World world;
};

TEST_F(CameraTest, ScreenAndWorldPositionsRoundTrip) {
    struct Case {
        const char* name;
        vec3 position, euler;
        bool ortho;
    };
    const Case cases[] = {
        {"perspective at the origin", {0, 0, 0}, {0, 0, 0}, false},
        {"perspective behind and above, pitched", {0, 10, -10}, {25, 0, 0}, false},
        {"perspective turned and rolled", {3, -2, 7}, {10, 140, 30}, false},
        {"orthographic, turned", {1, 2, 3}, {30, 60, 0}, true},
    };
    // x and y are pixels and z is depth in world units: two opposite corners, the centre and an
    // uneven point close to the camera.
    const vec3 screens[] = {{0, 0, 1}, {1080, 1920, 5}, {540, 960, 20}, {100, 1700, 0.5f}};
    for (const Case& c : cases) {
        Camera& cam = MakeCamera(c.position, c.euler);
        cam.orthographic = c.ortho;
        for (vec3 s : screens) {
            vec3 w = cam.ScreenToWorldPoint(s);
            ExpectNear(cam.WorldToScreenPoint(w), s, 2e-3f, c.name);
            ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w)), w, 2e-3f, c.name);
            // z is the distance in front of the camera along its forward axis.
            EXPECT_NEAR(glm::dot(w - cam.transform().position(), cam.transform().forward()), s.z, 1e-3f)
                << c.name;
        }
        world.Destroy(cam.gameObject());
        world.Frame(world.frameTime);
    }
}

TEST_F(CameraTest, FieldOfViewSetsTheVerticalExtentAndAspectTheHorizontal) {
    Camera& cam = MakeCamera({0, 0, 0});
    const float aspect = 1080.0f / 1920.0f;
    for (float fov : {30.0f, 60.0f, 90.0f}) {
        cam.fieldOfView = fov;
        // For 60 degrees, halfH is 12 * tan(30 deg) = 6.93 and halfW is 6.93 * 0.5625 = 3.90.
        float d = 12.0f, halfH = d * std::tan(fov * 0.5f * math::kDeg2Rad), halfW = halfH * aspect;
        ExpectNear(cam.WorldToScreenPoint({0, halfH, d}), {540, 1920, d}, 1e-2f, "top edge");
        ExpectNear(cam.WorldToScreenPoint({-halfW, -halfH, d}), {0, 0, d}, 1e-2f, "bottom-left corner");
        ExpectNear(cam.WorldToViewportPoint({halfW, 0, d}), {1, 0.5f, d}, 1e-5f, "right edge");
    }
}

TEST_F(CameraTest, ScreenCornersAtTheTrackPlaneGiveTheVisibleArea) {
    // What the follow camera does to find the screen limits: corners at depth -z land on z = 0.
    Camera& cam = MakeCamera({2, 10, -10});
    // The field of view is left at its default of 60 degrees, hence the half angle of 30. halfH is
    // 5.77 and halfW 3.25, so the lower left lands at about (-1.25, 4.23, 0).
    float halfH = 10 * std::tan(30 * math::kDeg2Rad), halfW = halfH * 1080.0f / 1920.0f;
    ExpectNear(cam.ScreenToWorldPoint({0, 0, 10}), {2 - halfW, 10 - halfH, 0}, 1e-4f, "lower left");
    ExpectNear(cam.ScreenToWorldPoint({1080, 1920, 10}), {2 + halfW, 10 + halfH, 0}, 1e-4f, "upper right");
}

TEST_F(CameraTest, SpaceIsLeftHandedOnScreen) {
    // Unrotated, the camera looks along +z, so +x must land right of the centre column 540 and +y
    // above the centre row 960. The point at z = -10 is 5 units behind it and gets a negative
    // depth.
    Camera& cam = MakeCamera({0, 0, -5});
    vec3 right = cam.WorldToScreenPoint({1, 0, 0}), up = cam.WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(right.x, 540);
    EXPECT_NEAR(right.y, 960, 1e-3f);
    EXPECT_GT(up.y, 960);
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -10}).z, 0) << "behind the camera";
}

TEST_F(CameraTest, RayThroughTheCentreFollowsTheCameraForward) {
    Camera& cam = MakeCamera({0, 5, -5}, {30, 20, 0});
    Ray ray = cam.ScreenPointToRay({540, 960});
    ExpectNear(ray.origin, cam.transform().position(), 1e-5f, "origin");
    ExpectNear(ray.direction, cam.transform().forward(), 1e-5f, "direction");
}

TEST_F(CameraTest, MatricesForTheRendererAgreeWithViewportPositions) {
    for (bool ortho : {false, true}) {
        Camera& cam = MakeCamera({1, 4, -8}, {20, -15, 5});
        cam.orthographic = ortho;
        for (vec3 w : {vec3(0, 0, 0), vec3(3, 1, 4), vec3(-2, 6, 10)}) {
            glm::vec4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix() * glm::vec4(w, 1);
            // Normalized device coordinates run from -1 to 1 and viewport ones from 0 to 1, hence
            // the * 0.5 + 0.5 below. A z inside -1 to 1 lies between the near and far planes.
            vec3 ndc = vec3(clip) / clip.w;
            vec3 v = cam.WorldToViewportPoint(w);
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
            EXPECT_GT(ndc.z, -1);
            EXPECT_LT(ndc.z, 1);
        }
        world.Destroy(cam.gameObject());
        world.Frame(world.frameTime);
    }
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    world.CreateGameObject("Other").AddComponent<Camera>();
    // An enabled camera without the tag does not count, so the answer is null rather than
    // whichever camera exists.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& cam = MakeCamera({0, 0, 0});
    EXPECT_EQ(Camera::main(), &cam);
    cam.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
