/*
 * Presses and moves the pointer through an InputSystem and checks the direction a VirtualJoystick
 * reports. The press point becomes the stick's origin, and the offset from it divided by the
 * radius gives the axes, limited to length one and zero within the dead zone. With the fixture's
 * radius of 100, offsets in pixels read as hundredths. Pointer changes need a Frame to reach the
 * stick, while disabling it shows at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualJoystick.h"

using namespace engine;

namespace {

class VirtualJoystickTest : public ::testing::Test {
protected:
    VirtualJoystickTest() {
        stick = &world.CreateGameObject("Joystick").AddComponent<VirtualJoystick>();
        stick->radius = 100;
        stick->deadZone = 0.2f;
    }
    void Frame() { world.Frame(1.0f / 60.0f); }

    World world;
    InputSystem& input = world.GetSystem<InputSystem>();
    VirtualJoystick* stick;
};

TEST_F(VirtualJoystickTest, AxesAreTheOffsetInsideTheUnitCircle) {
    struct Case {
        vec2 offset;
        vec2 expected;
    };
    // The offset (30, 40) is divided by the radius 100, but (300, 400), 500 long, by its own
    // length. The dead zone ends at 0.2 * 100 = 20 pixels, the length of (-12, 16); (-13, 16) is
    // about 20.6 long and passes without being rescaled.
    const Case cases[] = {
        {{50, 0}, {0.5f, 0}},
        {{0, -80}, {0, -0.8f}},
        {{30, 40}, {0.3f, 0.4f}},
        {{100, 0}, {1, 0}},
        {{300, 400}, {0.6f, 0.8f}},  // beyond the radius: full deflection, same direction
        {{15, 0}, {0, 0}},           // inside the dead zone
        {{-12, 16}, {0, 0}},         // exactly on its edge
        {{-13, 16}, {-0.13f, 0.16f}},
    };
    for (const Case& c : cases) {
        vec2 at(500, 400);
        input.PointerDown(at);
        input.PointerMove(at + c.offset);
        Frame();
        EXPECT_TRUE(stick->touched());
        EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_LE(glm::length(stick->Direction()), 1.0f + 1e-6f);
        input.PointerUp();
        Frame();
    }
}

TEST_F(VirtualJoystickTest, TheStickAppearsUnderTheFingerAndIsPulledAlong) {
    input.PointerDown({300, 300});
    Frame();
    EXPECT_EQ(stick->origin(), vec2(300, 300));
    EXPECT_EQ(stick->Direction(), vec2(0, 0));

    input.PointerMove({600, 300});  // 300 pixels right: the stick follows to 100 behind
    Frame();
    EXPECT_EQ(stick->origin(), vec2(500, 300));
    EXPECT_EQ(stick->handlePosition(), vec2(600, 300));
    input.PointerMove({550, 300});  // turning back answers at once
    Frame();
    // The origin was pulled to 500, so 550 is 50 pixels to the right. Had it stayed at 300, the
    // offset of 250 would still read 1.
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
}

TEST_F(VirtualJoystickTest, ReleaseResetsToZero) {
    input.PointerDown({300, 300});
    input.PointerMove({300, 400});
    Frame();
    ASSERT_EQ(stick->Vertical(), 1.0f);
    input.PointerUp();
    Frame();
    EXPECT_FALSE(stick->touched());
    EXPECT_EQ(stick->Direction(), vec2(0, 0));

    input.PointerDown({700, 700});  // a new press starts a new stick
    input.PointerUp();
    input.PointerDown({100, 100});
    input.PointerMove({100, 50});
    // With three pointer events and a move in one frame, the last press sets the origin, not the
    // first.
    Frame();
    EXPECT_EQ(stick->origin(), vec2(100, 100));
    EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-5f);
}

TEST_F(VirtualJoystickTest, ReadsZeroWhenDisabledOrStartedOnTheUi) {
    input.PointerDown({300, 300});
    input.PointerMove({300, 400});
    Frame();
    stick->SetEnabled(false);
    EXPECT_FALSE(stick->touched());
    EXPECT_EQ(stick->Direction(), vec2(0, 0));
    stick->SetEnabled(true);
    input.PointerUp();
    Frame();

    input.SetUiHitTest([](vec2 p) { return p.y > 1000; });
    input.PointerDown({300, 1500});
    input.PointerMove({300, 1600});
    Frame();
    // The move of 100 pixels would be full deflection had the press not begun where the hit test
    // says UI.
    EXPECT_FALSE(stick->touched()) << "that press was for a button";
}

TEST_F(VirtualJoystickTest, TheInputSystemKnowsTheSticksTakingPart) {
    auto taking = [this] {
        std::vector<VirtualJoystick*> sticks;
        input.joysticks().ForEach([&](VirtualJoystick& s) { sticks.push_back(&s); });
        return sticks;
    };
    EXPECT_EQ(taking(), std::vector<VirtualJoystick*>{stick});
    stick->SetEnabled(false);
    // No Frame runs in between: the list must follow enabling and disabling at once.
    EXPECT_TRUE(taking().empty());
    EXPECT_EQ(input.joysticks().size(), 0u);
    stick->SetEnabled(true);
    auto& other = world.CreateGameObject("Other").AddComponent<VirtualJoystick>();
    EXPECT_EQ(input.joysticks().size(), 2u);
    other.gameObject().SetActive(false);
    EXPECT_EQ(taking(), std::vector<VirtualJoystick*>{stick});
    world.Destroy(stick->gameObject());
    Frame();
    EXPECT_TRUE(taking().empty());
    EXPECT_EQ(input.joysticks().size(), 0u);
}

}  // namespace
