/*
 * Checks a camera shake one physics step at a time: how many steps it jitters, how far and about
 * which axes it turns the camera, and which rotation it returns to. A test places the camera,
 * requests a shake and steps physics, then compares rotations. The order matters: a request takes
 * the camera's rotation at that moment as the one to shake around, so the rest rotation has to be
 * set first.
 */
#include <cmath>
#include <functional>

#include "tests/game/camera/CameraRig.h"

namespace camera_test {
namespace {

class CameraShakeTest : public CameraRig {
protected:
    // Steps until the camera has stayed on `rest` for a while; returns on how many steps it was off.
    int CountJitteredSteps(const quat& rest, int maxSteps = 200) {
        int jittered = 0;
        for (int step = 0; step < maxSteps; ++step) {
            StepPhysics();
            // The comparison is exact, and the camera must be off `rest` on an unbroken run from
            // step 0. Off on steps 0 and 1, still on 2 and off again on 3 would compare 2 with 3
            // and fail.
            if (cameraRotation() != rest) {
                EXPECT_EQ(jittered, step) << "the shake paused and resumed";
                ++jittered;
            }
        }
        return jittered;
    }
};

struct DecayCase {
    const char* name;
    std::function<void(orb_cameraShake&)> request;
    int duration;
    int steps;
};

class ShakeDecayTest : public CameraShakeTest, public ::testing::WithParamInterface<DecayCase> {};

// A shake of m jitters on the steps k = 0, 1, ... where m * (duration / 100)^k is still above
// 0.01: k < ln(100 m) / ln(100 / duration). With 93: 0.3 gives 46.9 (47 steps), 0.8 gives 60.4
// (61), 1.5 gives 69.05 (70); with 50, 0.3 gives log2(30) = 4.9 (5).
TEST_P(ShakeDecayTest, JittersForTheDerivedNumberOfStepsThenRestoresTheRotationExactly) {
    const DecayCase c = GetParam();
    auto& shake = AddShake();
    shake.duration = c.duration;
    const quat rest = math::Euler(30, 15, 0);
    cameraObject.transform().SetRotation(rest);
    c.request(shake);
    EXPECT_EQ(CountJitteredSteps(rest), c.steps);
    EXPECT_LE(shake.magnitude(), 0.01f);
    EXPECT_EQ(cameraRotation(), rest);
}

// TooSmall asks for exactly the 0.01 limit, which is not above it, so no step jitters.
INSTANTIATE_TEST_SUITE_P(
    Shakes, ShakeDecayTest,
    ::testing::Values(DecayCase{"Little", [](orb_cameraShake& s) { s.LittleShake(); }, 93, 47},
                      DecayCase{"Medium", [](orb_cameraShake& s) { s.MediumShake(); }, 93, 61},
                      DecayCase{"Big", [](orb_cameraShake& s) { s.BigShake(); }, 93, 70},
                      DecayCase{"HalfLife", [](orb_cameraShake& s) { s.Shake(0.3f); }, 50, 5},
                      DecayCase{"TooSmall", [](orb_cameraShake& s) { s.Shake(0.01f); }, 93, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraShakeTest, JitterStaysWithinTheAmplitudeOnTheEnabledAxesOnly) {
    auto& shake = AddShake();
    shake.shake_y = false;
    shake.shake_z = false;
    shake.Shake(1.5f);
    float amplitude = 1.5f;
    for (int step = 0; step < 70; ++step) {
        StepPhysics();
        // From the identity, a turn about x alone.
        EXPECT_NEAR(cameraRotation().y, 0, 1e-7f);
        EXPECT_NEAR(cameraRotation().z, 0, 1e-7f);
        // A turn by an angle a about x has x = sin(a / 2) in its quaternion, so 1.5 degrees gives
        // about 0.0131; abs drops the direction of the turn.
        float angle = glm::degrees(2 * std::asin(std::abs(cameraRotation().x)));
        EXPECT_LE(angle, amplitude + 1e-4f) << "step " << step;
        // Follows the decay at a duration of 93: the bound goes 1.5, 1.395, 1.297 and so on.
        amplitude *= 0.93f;
    }
}

TEST_F(CameraShakeTest, WithEveryAxisOffNothingTurnsButTheShakeStillDecays) {
    auto& shake = AddShake();
    shake.shake_x = shake.shake_y = shake.shake_z = false;
    const quat rest = math::Euler(10, 0, 0);
    cameraObject.transform().SetRotation(rest);
    shake.LittleShake();
    EXPECT_EQ(CountJitteredSteps(rest, 47), 0);
    // 0.3 * 0.93^47 is about 0.0099, just under the limit; one step fewer would leave about
    // 0.0106.
    EXPECT_NEAR(shake.magnitude(), 0.3f * std::pow(0.93f, 47.0f), 1e-6f);
    EXPECT_LE(shake.magnitude(), 0.01f);
}

TEST_F(CameraShakeTest, ANewRequestRestartsAtItsMagnitudeAroundTheRotationThen) {
    auto& shake = AddShake();
    shake.BigShake();
    StepPhysics(30);
    const quat jittered = cameraRotation();
    // 1.5 * 0.93^30 is still about 0.17, so the big shake is running. With the camera at the
    // identity here, the new rest rotation could not be told from the old one.
    ASSERT_NE(jittered, math::kIdentity);
    shake.LittleShake();
    EXPECT_FLOAT_EQ(shake.magnitude(), 0.3f);
    EXPECT_EQ(CountJitteredSteps(jittered), 47);
}

TEST_F(CameraShakeTest, ResetRotationMakesTheShakeReturnToTheIdentity) {
    cameraObject.transform().SetEulerAngles({30, 0, 0});
    auto& shake = AddShake();
    StepPhysics(3);
    // Before any request the camera is held where the scene placed it.
    EXPECT_EQ(cameraRotation(), math::Euler(30, 0, 0));
    shake.MediumShake();
    // Replaces the rotation to return to but not the magnitude, so the full 61 steps of a medium
    // shake follow.
    shake.ResetRotation();
    EXPECT_EQ(CountJitteredSteps(math::kIdentity), 61);
}

TEST_F(CameraShakeTest, AManagedShakeLeavesItsOwnStepIdle) {
    auto& shake = AddShake();
    shake.managedExternally = true;
    shake.BigShake();
    // Set after the request: a shake running its own step would turn the camera away from this
    // rotation and shrink the magnitude.
    cameraObject.transform().SetEulerAngles({0, 45, 0});
    StepPhysics(5);
    EXPECT_EQ(cameraRotation(), math::Euler(0, 45, 0));
    EXPECT_FLOAT_EQ(shake.magnitude(), 1.5f);
}

}  // namespace
}  // namespace camera_test
