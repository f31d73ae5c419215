/*
 * Plays the ending gate's and the customer's animations on a bare object with three children, and
 * reads the children's local angles after set stretches of time. Each test builds an Animated,
 * sets a parameter on its animator, steps the world and compares angles. The checks follow on from
 * one another, because the time stepped adds up within a test.
 */
#include <gtest/gtest.h>

#include "content/TrackAnimations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Animator.h"

namespace {

using engine::GameObject;

// An object with three children, animated by `controller`, stepped in frames of 0.05 s.
class Animated {
public:
    explicit Animated(engine::AnimatorControllerPtr controller) : obj(world.CreateGameObject("Animated")) {
        for (const char* name : {"First", "Second", "Third"}) world.CreateGameObject(name).transform().SetParent(&obj.transform());
        animator = &obj.AddComponent<engine::Animator>(std::move(controller));
        world.frameTime = 0.05f;
    }
    // Brings an angle into the range from -180 to 180, so that a door turned to 280 reads as -80.
    // The axis is 0 for x and 1 for y.
    float ChildAngle(int index, int axis) {
        float a = obj.transform().GetChild(index).localEulerAngles()[axis];
        return a > 180 ? a - 360 : a;
    }
    // Must stay declared before obj: members are initialised in this order, and obj is created
    // from the world.
    engine::World world;
    GameObject& obj;
    engine::Animator* animator;
};

TEST(TrackAnimationsTest, TheGateDoorsSwingOpenGraduallyAndShutAtOnce) {
    Animated gate(Game::EndingGateAnimation());
    gate.world.Step(0.1f);
    EXPECT_NEAR(gate.ChildAngle(0, 1), 0, 0.01f);
    gate.animator->SetBool("OpenGate", true);
    gate.world.Step(0.2f);
    const float partway = gate.ChildAngle(1, 1);
    // A door that jumped open would already stand at 80 here, and one that had not started would
    // be at 0.
    EXPECT_GT(partway, 10);
    EXPECT_LT(partway, 79);
    gate.world.Step(1.0f);
    EXPECT_NEAR(gate.ChildAngle(0, 1), -80, 0.5f) << "the doors open away from each other";
    EXPECT_NEAR(gate.ChildAngle(1, 1), 80, 0.5f);
    gate.animator->SetBool("OpenGate", false);
    gate.world.Step(0.1f);
    EXPECT_NEAR(gate.ChildAngle(1, 1), 0, 0.01f);
}

TEST(TrackAnimationsTest, ACustomerReachesOutForTheDonutAndDrawsTheArmBack) {
    Animated customer(Game::CustomerAnimation());
    customer.world.Step(0.1f);
    customer.animator->SetTrigger("GetDonut");
    // Nine frames after the trigger the arm must be well out; a second later it must be back
    // without another call.
    customer.world.Step(0.45f);
    EXPECT_LT(customer.ChildAngle(1, 0), -45) << "the arm leans out towards the track";
    customer.world.Step(1.0f);
    EXPECT_NEAR(customer.ChildAngle(1, 0), 0, 1.0f) << "back to waiting";
}

}  // namespace
