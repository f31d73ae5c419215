/*
 * Checks how a Rigidbody turns gravity, forces, drag, spin and requested moves into motion. Each
 * test creates a body in the fixture's world, sets its fields, runs fixed steps through StepFrames
 * and compares velocity or position with a formula or a worked value. The formulas assume that a
 * step updates velocity first and then moves the body by the new velocity, so they differ from the
 * continuous ½·g·t².
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_test;

namespace {

// StepFrames must advance physics by steps of this length, since the expected values are built
// from it.
constexpr float kDt = 0.02f;

class RigidbodyTest : public PhysicsFixture {
protected:
    // The position is set before the Rigidbody is added, so the body starts out there. The
    // returned reference belongs to the world's object and must not be used after that object is
    // destroyed.
    Rigidbody& MakeBody(vec3 position = vec3(0)) {
        GameObject& obj = world.CreateGameObject("body");
        obj.transform().SetPosition(position);
        return obj.AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, GravityIsIntegratedEachStep) {
    for (vec3 g : {vec3(0, -9.81f, 0), vec3(0, -20, 3)}) {
        world.GetSystem<Physics>().gravity = g;
        Rigidbody& rb = MakeBody({1, 2, 3});
        rb.velocity = {0, 4, 0};
        // With the first gravity, 50 steps make 1 s: y velocity is 4 - 9.81 = -5.81 and y is 2 + 4
        // - 9.81 · 0.0004 · 1275 = 0.9969.
        const int n = 50;
        StepFrames(n);
        // Velocity first, then position: p_n = p_0 + n·v_0·dt + g·dt²·n(n+1)/2.
        ExpectNear(rb.velocity, vec3(0, 4, 0) + g * (n * kDt));
        ExpectNear(rb.transform().position(),
                   vec3(1, 2, 3) + vec3(0, 4, 0) * (n * kDt) + g * (kDt * kDt * n * (n + 1) / 2), 1e-3f);
        world.Destroy(rb.gameObject());
        StepFrames();
    }
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    float velocityAtOnce;     // along y, right after AddForce(0, 10, 0)
    float velocityAfterStep;  // after one step (no gravity)
};

// Takes MakeBody from the fixture and adds the case as a parameter, so each ForceMode runs as a
// test of its own in a new world.
class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
    const ForceCase& c = GetParam();
    Rigidbody& rb = MakeBody();
    rb.useGravity = false;
    rb.mass = c.mass;
    // The mass has to be set before this call, because an impulse is divided by it at once.
    rb.AddForce({0, 10, 0}, c.mode);
    EXPECT_FLOAT_EQ(rb.velocity.y, c.velocityAtOnce);
    StepFrames();
    EXPECT_FLOAT_EQ(rb.velocity.y, c.velocityAfterStep);
    // The first step already moves the body by the changed velocity: for Force that is 0.1 · 0.02
    // = 0.002.
    EXPECT_FLOAT_EQ(rb.transform().position().y, c.velocityAfterStep * kDt);
    StepFrames();
    EXPECT_FLOAT_EQ(rb.velocity.y, c.velocityAfterStep) << "a force acts over one step only";
}

// A push of 10 on mass 2 gives 10 / 2 · 0.02 = 0.1 as a force and 10 / 2 = 5 as an impulse. The
// other two modes ignore mass: 10 · 0.02 = 0.2 after the step, or 10 at once.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 2, 0, 10 / 2.0f * kDt},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 2, 0, 10 * kDt},
                                           ForceCase{"Impulse", ForceMode::Impulse, 2, 5, 5},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 2, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// No mass is set, so the expected start velocity of 10 also pins the default mass to 1. After 30
// steps (0.6 s) the velocity is 10 - 5.886 = 4.114.
TEST_F(RigidbodyTest, AnUpwardImpulseThenGravity) {
    Rigidbody& rb = MakeBody();
    rb.AddForce({0, 10, 0}, ForceMode::Impulse);
    const int n = 30;
    StepFrames(n);
    EXPECT_NEAR(rb.velocity.y, 10 - 9.81f * n * kDt, 1e-4f);
    EXPECT_NEAR(rb.transform().position().y, 10 * n * kDt - 9.81f * kDt * kDt * n * (n + 1) / 2, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndForcesUntilMadeDynamic) {
    Rigidbody& rb = MakeBody({0, 5, 0});
    rb.isKinematic = true;
    rb.AddForce({0, 10, 0}, ForceMode::Impulse);
    rb.AddForce({0, 10, 0}, ForceMode::Force);
    StepFrames(10);
    EXPECT_EQ(rb.transform().position(), vec3(0, 5, 0));
    EXPECT_EQ(rb.velocity, vec3(0));

    // Had the impulse been kept for later, the velocity after this step would be near 9.8 instead
    // of -0.1962.
    rb.isKinematic = false;
    StepFrames();
    EXPECT_FLOAT_EQ(rb.velocity.y, -9.81f * kDt) << "nothing stored while kinematic";
    EXPECT_LT(rb.transform().position().y, 5);
}

TEST_F(RigidbodyTest, DragSlowsEachStep) {
    Rigidbody& rb = MakeBody();
    rb.useGravity = false;
    rb.drag = 5;
    rb.velocity = {0, 0, 10};
    StepFrames(3);
    // Drag multiplies velocity by 1 - 5 · 0.02 = 0.9 in each step, so 10 becomes 7.29 after three.
    // An exponential decay would give about 7.41 and fail.
    EXPECT_NEAR(rb.velocity.z, 10 * std::pow(1 - 5 * kDt, 3.0f), 1e-4f);
}

TEST_F(RigidbodyTest, AngularVelocityTurnsTheBody) {
    Rigidbody& rb = MakeBody();
    rb.useGravity = false;
    rb.angularVelocity = {0, glm::radians(90.0f) / (10 * kDt), 0};  // a quarter turn in 10 steps
    StepFrames(10);
    // A positive turn about y takes forward to the right. The rate is in radians per second: π/2
    // over 0.2 s is about 7.85.
    ExpectNear(rb.transform().forward(), math::kRight);
}

TEST_F(RigidbodyTest, MovePositionTakesEffectInTheNextStepBeforeContacts) {
    BoxCollider& box = AddBox(world, "mover", {0, 0, 0}, true, Body::Kinematic);
    AddBox(world, "gate", {0, 0, 10}, true);
    auto& rb = *box.GetComponent<Rigidbody>();
    // The target is where the gate stands, so the enter events expected below can come from this
    // very step only if the move is applied before contacts are looked for.
    rb.MovePosition({0, 0, 10});
    EXPECT_EQ(box.transform().position(), vec3(0)) << "not before the step";
    StepFrames();
    EXPECT_EQ(box.transform().position(), vec3(0, 0, 10));
    EXPECT_EQ(TakeLog(), (Log{"mover enter gate", "gate enter mover"}));
}

TEST_F(RigidbodyTest, ABodyOnAChildFallsInWorldSpace) {
    GameObject& parent = world.CreateGameObject("parent");
    // If the fall were added to the local position, this scale would double it to 0.0078 instead
    // of 0.0039, well outside the tolerance.
    parent.transform().SetLocalScale(vec3(2));
    parent.transform().SetEulerAngles({0, 90, 0});
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    vec3 start = child.transform().position();
    child.AddComponent<Rigidbody>();
    StepFrames();
    ExpectNear(child.transform().position(), start + vec3(0, -9.81f * kDt * kDt, 0), 1e-5f);
}

}  // namespace
