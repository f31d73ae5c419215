// The gameplay camera as the player sees the run: steered hard against either side of the track,
// in a tall phone window or a wide desktop one, the hand and the donut it carries stay whole on
// screen. The sideways follow is the multi-target camera's own; the view's width is the scene's.

#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "game/chain/PlayerMovement.h"
#include "tests/support/GameplayScene.h"
#include "tests/support/ViewBox.h"

namespace camera_test {
namespace {

using engine::vec3;

struct WindowCase {
    const char* name;
    int width, height;
    int moveCamera;  // the remote switch that lets the camera follow the hand sideways
};

class HandInViewTest : public testing_support::GameplayScene, public ::testing::WithParamInterface<WindowCase> {
protected:
    HandInViewTest() {
        world.screen().width = GetParam().width;
        world.screen().height = GetParam().height;
        LoadGameplay();
        Manager().moveCamera = GetParam().moveCamera;
    }

    // The run under way on a track with nothing on it but the floor.
    void StartRun() {
        const engine::Transform& floor = Chain().floorCollider->transform();
        for (engine::Transform* part : Manager().activeLevel->transform().children())
            if (!floor.IsChildOf(*part)) part->gameObject().SetActive(false);
        StepFrames(5);
        Chain().StartMovement();
    }

    // Holds the hand against one side for long enough that the lazy camera has settled.
    void SteerTo(float x) {
        for (int frame = 0; frame < 90; ++frame) {
            engine::Transform& hand = Chain().transform();
            const vec3 p = hand.position();
            hand.SetPosition({x, p.y, p.z});
            world.Frame(kFrame);
        }
    }
};

TEST_P(HandInViewTest, TheHandAndItsDonutStayInViewAtBothSidesOfTheTrack) {
    StartRun();
    const float limit = Manager().PlayerMovement->xLimit;
    for (float side : {-1.0f, 1.0f}) {
        SteerTo(side * limit);
        ASSERT_NEAR(Chain().transform().position().x, side * limit, 1e-4f);
        const engine::Camera& camera = *engine::Camera::main();
        testing_support::ViewBox box;
        box.TakeMeshes(camera, *Chain().handObj);
        ASSERT_FALSE(Chain().BodyParts.empty()) << "the hand carries its first donut";
        box.TakeMeshes(camera, *Chain().BodyParts[0]);
        EXPECT_TRUE(box.Inside()) << (side < 0 ? "left: " : "right: ") << box.Describe();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HandInViewTest,
                         ::testing::Values(WindowCase{"Portrait9x16", 1080, 1920, 0},
                                           WindowCase{"Portrait3x4", 960, 1280, 0},
                                           WindowCase{"Square", 1000, 1000, 0},
                                           WindowCase{"Landscape16x9", 1920, 1080, 0},
                                           WindowCase{"Portrait9x16Following", 1080, 1920, 1},
                                           WindowCase{"Landscape16x9Following", 1920, 1080, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace camera_test
