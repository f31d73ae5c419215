/*
 * Runs an Autopilot against small worlds built by hand and watches the result from outside,
 * through the InputSystem's pointer state and the buttons that report a click. A world holds just
 * what a test needs: named buttons on a canvas, or a tagged hand with a camera and perhaps a block
 * under the levels object. The pilot acts first and the world's frame follows, over and over.
 */
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace app;

namespace {

constexpr float kFrame = 0.1f;

class AutopilotTest : public ::testing::Test {
protected:
    // The pilot goes first so that the input it makes is there for the frame that follows.
    void Step() {
        pilot.BeforeFrame(world);
        world.Frame(kFrame);
    }

    engine::GameObject& AddButton(const std::string& name) {
        // The first button makes the canvas and later ones share it.
        if (!canvas) {
            canvas = &world.CreateGameObject("HUD");
            canvas->AddComponent<engine::Canvas>();
            engine::RectTransform::Of(*canvas);
        }
        engine::GameObject& obj = world.CreateGameObject(name, &canvas->transform());
        engine::RectTransform::Of(obj).SetSizeDelta({200, 100});
        obj.AddComponent<engine::Image>();
        // The name is captured by value, since the parameter is gone by the time a click arrives.
        obj.AddComponent<engine::Button>().onClick.AddListener([this, name] { clicked.push_back(name); });
        return obj;
    }

    // The hand, seen as in the game by a camera behind and above the track.
    engine::GameObject& AddHand(float x) {
        engine::GameObject& camera = world.CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        // From 9 up and 12 back, the hand at z 0 lies about 37 degrees below the horizontal. With
        // the 30 degree pitch that is some 7 degrees under the middle of the view.
        camera.transform().SetPosition({0, 9, -12});
        camera.transform().SetEulerAngles({30, 0, 0});
        camera.AddComponent<engine::Camera>();
        engine::GameObject& hand = world.CreateGameObject("Snake");
        hand.SetTag("Player");
        hand.transform().SetPosition({x, 0, 0});
        return hand;
    }

    engine::World world;
    Autopilot pilot;
    // Has to stay below world, which must be built before its input system can be fetched.
    engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
    engine::GameObject* canvas = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(AutopilotTest, PressesAWaitingScreenOnceItHasShownForAMoment) {
    AddButton("button_Settings");  // not one that closes a screen: left alone
    AddButton("button_Retry");
    Step();
    Step();
    EXPECT_TRUE(clicked.empty()) << "pressed before a player could react";
    for (int i = 0; i < 10; ++i) Step();
    // After 1.2 seconds in total the list holds exactly one entry, so this also checks that a
    // button still on screen isn't pressed again.
    EXPECT_EQ(clicked, std::vector<std::string>{"button_Retry"});
}

TEST_F(AutopilotTest, PrefersRetryOverOtherButtons) {
    // Added first, so that Retry can't win merely by being the older button.
    AddButton("button_CloseMrec");
    AddButton("button_Retry");
    for (int i = 0; i < 8; ++i) Step();
    ASSERT_FALSE(clicked.empty());
    EXPECT_EQ(clicked.front(), "button_Retry");
}

TEST_F(AutopilotTest, StartsTheRunWithADragWhileTheMenuAsksForOne) {
    world.CreateGameObject("SwipeHint");
    AddHand(0);
    Step();
    // Down and up are both reported after a single step, which is why the pointer is no longer
    // held.
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerUp()) << "the start drag is a whole stroke";
    EXPECT_FALSE(input.pointerHeld());
}

TEST_F(AutopilotTest, HoldsThePointerAndDragsTowardsTheClearLane) {
    engine::GameObject& hand = AddHand(0);
    engine::GameObject& levels = world.CreateGameObject("Levels");
    engine::GameObject& block = world.CreateGameObject("Block", &levels.transform());
    block.SetTag("Obstacle");
    // With a box 6 wide centred on x -1, the block spans -4 to 2. The hand at 0 is nearer to the
    // right edge.
    block.transform().SetPosition({-1, 0, 5});
    block.AddComponent<engine::BoxCollider>(engine::vec3(6, 2, 1), engine::vec3(0), true);

    Step();
    ASSERT_TRUE(input.pointerHeld());
    // The first step only sets the finger down; the movement shows from the second step, measured
    // against this point.
    const engine::vec2 pressed = input.pointerPosition();
    EXPECT_GT(pilot.lane(), 2.0f + 0.8f) << "clear of the block's right side";
    Step();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_GT(input.pointerPosition().x, pressed.x) << "the finger moves right";

    // Once the hand is in the lane the finger rests where it is.
    hand.transform().SetPosition({pilot.lane(), 0, 0});
    Step();
    const engine::vec2 resting = input.pointerPosition();
    Step();
    EXPECT_EQ(input.pointerPosition(), resting);
    EXPECT_TRUE(input.pointerHeld());
}

TEST_F(AutopilotTest, LetsGoWhenTheHandLeavesTheScreen) {
    engine::GameObject& hand = AddHand(0);
    Step();
    ASSERT_TRUE(input.pointerHeld());
    hand.SetActive(false);
    Step();
    EXPECT_FALSE(input.pointerHeld());
}

}  // namespace
