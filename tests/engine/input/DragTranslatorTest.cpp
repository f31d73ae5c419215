/*
 * Feeds pointer and key events to the input system and checks how far DragTranslator moves its
 * object. A drag in pixels becomes a move in the world at the object's depth, so the object stays
 * under the finger. Events are sent first and take effect when a frame runs. Most tests use the
 * fixture's tilted main camera, and one sets an orthographic camera whose scale is easy to work
 * out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/input/DragTranslator.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// Moves its object ahead at a steady speed, as the game's own movement does.
class Forward : public Component {
public:
    void Update() override { transform().Translate({0, 0, 6 * world().time().deltaTime()}); }
};

class DragTranslatorTest : public ::testing::Test {
protected:
    DragTranslatorTest() {
        auto& camObj = world.CreateGameObject("Main Camera");
        camObj.SetTag("MainCamera");
        camObj.transform().SetPosition({0, 6, -8});
        camObj.transform().SetEulerAngles({30, 0, 0});  // looking down at the track
        camera = &camObj.AddComponent<Camera>();
        hand = &world.CreateGameObject("Hand");
        hand->transform().SetPosition({0, 0, 5});
        drag = &hand->AddComponent<DragTranslator>();
    }
    vec2 HandOnScreen() const { return vec2(camera->WorldToScreenPoint(hand->transform().position())); }
    void Frame() { world.Frame(1.0f / 60.0f); }

    World world;
    // Taken from `world`, so it must stay declared after it.
    InputSystem& input = world.GetSystem<InputSystem>();
    Camera* camera;
    GameObject* hand;
    DragTranslator* drag;
};

TEST_F(DragTranslatorTest, TheObjectStaysUnderTheFinger) {
    vec2 finger = HandOnScreen();
    input.PointerDown(finger);
    // A frame with the finger down but not moved; the hand must stay where it is.
    Frame();
    // The steps add up to -132.5 pixels, which is why the hand ends left of its start.
    for (float dx : {40.0f, 120.0f, -300.0f, 7.5f}) {
        finger.x += dx;
        // Two moves before one frame: the first is off the path, and the result must depend only
        // on where the finger ends up.
        input.PointerMove(finger - vec2(dx * 0.5f, 30));  // the path between does not matter
        input.PointerMove(finger);
        Frame();
        EXPECT_NEAR(HandOnScreen().x, finger.x, 0.01f);
    }
    vec3 p = hand->transform().position();
    EXPECT_LT(p.x, -0.1f) << "moved left overall";
    EXPECT_EQ(p.y, 0.0f) << "only sideways";
    EXPECT_EQ(p.z, 5.0f);
}

TEST_F(DragTranslatorTest, DragAndForwardMovementCompose) {
    hand->AddComponent<Forward>();
    vec2 finger = HandOnScreen();
    input.PointerDown(finger);
    Frame();
    float expectedX = 0;
    for (int i = 0; i < 30; ++i) {
        // Each step is the finger's 10 pixels at the depth the hand has when it is made: the view
        // is 2 tan(30 deg) * aspect * depth wide over 1080 pixels, and the camera looks down 30 deg.
        vec3 p = hand->transform().position();
        // Dot product of the offset from the camera at (0, 6, -8) with its forward axis (0, -0.5,
        // 0.866). In the first pass z is 5.1, so depth is 3 + 11.34 = 14.34 and 10 pixels move the
        // hand about 0.086.
        float depth = (p.y - 6) * -0.5f + (p.z + 8) * std::sqrt(3.0f) / 2;
        expectedX += 10 * 2 * std::tan(glm::radians(30.0f)) * (1080.0f / 1920.0f) * depth / 1080;
        finger.x += 10;
        input.PointerMove(finger);
        Frame();
    }
    vec3 p = hand->transform().position();
    // The frame before the loop moves the hand too, hence 31 steps of 0.1 and not 30.
    EXPECT_NEAR(p.z, 5 + 31 * 6 / 60.0f, 1e-3f);
    EXPECT_NEAR(p.x, expectedX, 1e-4f);
}

TEST_F(DragTranslatorTest, SmoothingClosesOnTheDirectResult) {
    // A second translator without smoothing gets the same input from the same place, so its
    // position is where the smoothed one must end.
    auto& other = world.CreateGameObject("Direct");
    other.transform().SetPosition({0, 0, 5});
    other.AddComponent<DragTranslator>();
    drag->smoothing = 0.1f;

    input.PointerDown(HandOnScreen());
    input.PointerMove(HandOnScreen() + vec2(200, 0));
    Frame();
    float target = other.transform().position().x;
    ASSERT_GT(target, 0.5f);
    float x = hand->transform().position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, target * 0.5f);
    // The distance covered and the distance still pending must add up to the full move, whatever
    // share a frame applies.
    EXPECT_NEAR(drag->pendingMove().x + x, target, 1e-4f) << "nothing is lost on the way";
    // Sixty frames are one second, ten times the smoothing time, enough to close the gap to within
    // 0.001.
    for (int i = 0; i < 60; ++i) {
        Frame();
        float next = hand->transform().position().x;
        EXPECT_GE(next, x);
        EXPECT_LE(next, target + 1e-5f) << "no overshoot";
        x = next;
    }
    EXPECT_NEAR(x, target, 1e-3f);
}

TEST_F(DragTranslatorTest, DisabledTranslatorStaysPutAndDropsWhatWasPending) {
    // A long smoothing time makes sure that part of the move is still pending when the translator
    // is disabled.
    drag->smoothing = 0.5f;
    vec2 finger = HandOnScreen();
    input.PointerDown(finger);
    input.PointerMove(finger + vec2(300, 0));
    Frame();
    ASSERT_GT(drag->pendingMove().x, 0);
    drag->SetEnabled(false);
    float x = hand->transform().position().x;
    // The finger goes on moving while the translator is off. Neither this stretch nor the pending
    // rest may be applied once it is enabled again.
    input.PointerMove(finger + vec2(600, 0));
    world.Step(0.5f);
    EXPECT_EQ(hand->transform().position().x, x);

    drag->SetEnabled(true);
    drag->smoothing = 0;
    Frame();
    EXPECT_EQ(hand->transform().position().x, x) << "re-enabled mid-drag: no jump";
    EXPECT_EQ(drag->pendingMove(), vec3(0, 0, 0));
}

TEST_F(DragTranslatorTest, ADragThatBeganOnTheUiIsIgnored) {
    // Every point counts as UI, so the press below begins over it.
    input.SetUiHitTest([](vec2) { return true; });
    input.PointerDown({500, 500});
    input.PointerMove({800, 500});
    Frame();
    EXPECT_EQ(hand->transform().position().x, 0.0f);

    // Changed in the middle of the same press: the setting also takes effect on a drag already
    // under way.
    drag->ignoreStartedOverGui = false;
    input.PointerMove({900, 500});
    Frame();
    EXPECT_GT(hand->transform().position().x, 0.0f);
}

TEST_F(DragTranslatorTest, ASetCameraAndSensitivityScaleTheMove) {
    auto& orthoObj = world.CreateGameObject("Ortho");
    orthoObj.transform().SetPosition({0, 0, -10});
    auto& ortho = orthoObj.AddComponent<Camera>();
    ortho.orthographic = true;
    ortho.orthographicSize = 5;  // 1920 pixels show 10 units
    drag->camera = &ortho;
    drag->sensitivity = 2;
    drag->axisMask = {1, 1, 0};
    input.PointerDown({100, 100});
    // At 192 pixels to a unit the finger moves 1 unit right and 0.5 down; a sensitivity of 2 makes
    // that 2 and -1. The mask lets y through here, and z stays put.
    input.PointerMove({100 + 192, 100 - 96});
    Frame();
    vec3 p = hand->transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.y, -1.0f, 1e-4f);
    EXPECT_EQ(p.z, 5.0f);
}

TEST_F(DragTranslatorTest, KeysSteerAtTheirSpeed) {
    input.KeyDown(KeyCode::RightArrow);
    world.Step(0.5f);
    EXPECT_EQ(hand->transform().position().x, 0.0f) << "keys are off by default";

    drag->keysSpeed = 4;
    // The arrow is still held from above, so 4 units a second for half a second give 2.
    world.Step(0.5f);
    EXPECT_NEAR(hand->transform().position().x, 2.0f, 1e-4f);
    input.KeyUp(KeyCode::RightArrow);
    input.KeyDown(KeyCode::A);
    // A steers left: one second at 4 units a second takes the hand from 2 to -2. The arrow was
    // released first so that only one direction acts.
    world.Step(1.0f);
    EXPECT_NEAR(hand->transform().position().x, -2.0f, 1e-4f);
}

}  // namespace
