// The field-of-view fit: whatever the window's shape, the camera shows at least the set angle
// across and at least the set angle up and down.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FieldOfViewFit.h"

using namespace engine;

namespace {


struct ShapeCase {
    const char* name;
    int width, height;
    bool sidesDecide;  // the horizontal angle sets the view, not the vertical one
};

class FieldOfViewFitTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    FieldOfViewFitTest() {
        world.screen().width = GetParam().width;
        world.screen().height = GetParam().height;
        GameObject& obj = world.CreateGameObject("Main Camera");
        obj.SetTag("MainCamera");
        camera = &obj.AddComponent<Camera>();
        camera->fieldOfView = 10;  // replaced by the fit
        fit = &obj.AddComponent<FieldOfViewFit>();
        fit->verticalFieldOfView = 60;
        fit->horizontalFieldOfView = 50;
    }

    // Where on screen a point seen at `degrees` off the view's axis shows, across and upwards.
    vec3 Across(float degrees) const { return camera->WorldToViewportPoint({std::tan(degrees * math::kDeg2Rad), 0, 1}); }
    vec3 Upwards(float degrees) const { return camera->WorldToViewportPoint({0, std::tan(degrees * math::kDeg2Rad), 1}); }

    World world;
    Camera* camera = nullptr;
    FieldOfViewFit* fit = nullptr;
};

TEST_P(FieldOfViewFitTest, BothLeastAnglesShowAndTheDecidingOneReachesTheEdge) {
    // Fitted as it joins, before any frame.
    const float sideEdge = Across(25).x, topEdge = Upwards(30).y;
    EXPECT_LE(sideEdge, 1 + 1e-5f);
    EXPECT_LE(topEdge, 1 + 1e-5f);
    EXPECT_NEAR(GetParam().sidesDecide ? sideEdge : topEdge, 1, 1e-5f);
}

TEST_P(FieldOfViewFitTest, AResizedWindowIsFittedAgainByTheNextFrame) {
    world.screen().width = GetParam().height;
    world.screen().height = GetParam().width;
    world.Frame(0.02f);
    const float sideEdge = Across(25).x, topEdge = Upwards(30).y;
    EXPECT_LE(sideEdge, 1 + 1e-5f);
    EXPECT_LE(topEdge, 1 + 1e-5f);
    EXPECT_NEAR(std::max(sideEdge, topEdge), 1, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FieldOfViewFitTest,
                         ::testing::Values(ShapeCase{"Portrait9x16", 1080, 1920, true},
                                           ShapeCase{"Portrait3x4", 960, 1280, true},
                                           ShapeCase{"Square", 1000, 1000, false},
                                           ShapeCase{"Landscape16x9", 1920, 1080, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldOfViewFit, AnOrthographicCameraKeepsItsSize) {
    World world;
    GameObject& obj = world.CreateGameObject("Camera");
    auto& camera = obj.AddComponent<Camera>();
    camera.orthographic = true;
    camera.fieldOfView = 10;
    obj.AddComponent<FieldOfViewFit>();
    world.Frame(0.02f);
    EXPECT_EQ(camera.fieldOfView, 10);
}

}  // namespace
