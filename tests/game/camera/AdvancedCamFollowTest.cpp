/*
 * Checks the camera follow, and its hand-over with the camera shake, against figures worked out by
 * hand. A test places targets, sets the follow's fields, runs physics steps and then reads the
 * camera's position and rotation. The follow takes moveCamera and gameSetting from the scene
 * controller, and sideways movement needs moveCamera to be 1, so tests that expect x to leave 0
 * set it first. The parameterised fixtures run one test body over a table of cases.
 */
#include <cmath>
#include <vector>

#include "tests/game/camera/CameraRig.h"

namespace camera_test {
namespace {

// Adds nothing to the rig, but gives the plain tests a suite of their own: googletest wants all
// tests of one suite to share a fixture class.
class AdvancedCamFollowTest : public CameraRig {};

// --- laziness

struct LazinessCase {
    float laziness;
    float keptPerStep;  // share of the y and z gap left after each step
};

class LazinessTest : public CameraRig, public ::testing::WithParamInterface<LazinessCase> {};

TEST_P(LazinessTest, EachStepClosesOneOverLazinessOfTheGap) {
    const LazinessCase c = GetParam();
    auto& follow = AddFollow(c.laziness);
    // The null second entry adds nothing to the span, so the goal depends on the first target
    // alone.
    follow.targets = {MakeTarget({0, 0, 0}), nullptr};
    cameraObject.transform().SetPosition({0, 20, -40});
    // Goal: (0, 0, -10), minDistance behind the target.
    float gapY = 20, gapZ = -30;
    // With laziness 10, y goes from 20 to 18 and then 16.2, while z goes from -40 to -37 and then
    // -34.3. The expected gap is carried from step to step, not read back from the camera, so a
    // drift would show.
    for (int step = 1; step <= 6; ++step) {
        StepPhysics();
        gapY *= c.keptPerStep;
        gapZ *= c.keptPerStep;
        EXPECT_NEAR(cameraPosition().y, gapY, 1e-4f) << "step " << step;
        EXPECT_NEAR(cameraPosition().z, -10 + gapZ, 1e-4f) << "step " << step;
    }
}

// Above 1 the share kept is 1 - 1 / laziness: 10 keeps 0.9, 4 keeps 0.75 and 2.5 keeps 0.6.
INSTANTIATE_TEST_SUITE_P(Laziness, LazinessTest,
                         ::testing::Values(LazinessCase{10, 0.9f}, LazinessCase{4, 0.75f}, LazinessCase{2.5f, 0.6f},
                                           // 0 to 1 put y and z on the goal at once; below 0 they stay.
                                           LazinessCase{1, 0}, LazinessCase{0.5f, 0}, LazinessCase{0, 0},
                                           LazinessCase{-2, 1}));

// x comes out as the goal's x over laziness, 8 / 4 = 2, however many steps run, unlike y and z,
// which keep closing their gaps.
TEST_F(AdvancedCamFollowTest, SidewaysTheCameraSitsAtAFixedFractionOfTheGoal) {
    SceneController().moveCamera = 1;
    auto& follow = AddFollow(4);
    follow.targets = {MakeTarget({8, 0, 0}), nullptr};
    for (int step = 1; step <= 5; ++step) {
        StepPhysics();
        // x starts from 0 each step, so it never closes in on 8.
        EXPECT_FLOAT_EQ(cameraPosition().x, 2) << "step " << step;
    }
}

TEST_F(AdvancedCamFollowTest, NegativeLazinessHoldsTheCameraAtXZero) {
    SceneController().moveCamera = 1;
    auto& follow = AddFollow(-2);
    follow.targets = {MakeTarget({8, 3, 0}), nullptr};
    // Starting at x = 5 shows that the step itself puts x on 0, while y and z keep their starting
    // values.
    cameraObject.transform().SetPosition({5, 20, -40});
    StepPhysics(3);
    EXPECT_EQ(cameraPosition(), vec3(0, 20, -40));
}

TEST_F(AdvancedCamFollowTest, FirstStepJumpsToTheGoalThenAppliesLaziness) {
    SceneController().moveCamera = 1;
    auto& follow = AddFollow(4);
    follow.firstFrameWithoutDamping = true;
    follow.generalOffset = {1, 10, -7};
    // The goal is target plus offset, (8, 12, 23), moved back by the minDistance of 10 to z = 13.
    follow.targets = {MakeTarget({7, 2, 30}), nullptr};
    cameraObject.transform().SetPosition({0, 50, -100});
    StepPhysics();
    // Goal (8, 12, 13): y and z are there after the jump; x is then a quarter of the goal's x.
    EXPECT_FLOAT_EQ(cameraPosition().x, 2);
    EXPECT_FLOAT_EQ(cameraPosition().y, 12);
    EXPECT_FLOAT_EQ(cameraPosition().z, 13);
    // The step clears this flag, which is what limits the jump to a single step.
    EXPECT_FALSE(follow.isFirstFrame);

    // Later steps ease again: a target moved up by 8 is reached by a quarter of the gap.
    follow.targets[0]->SetPosition({7, 10, 30});
    StepPhysics();
    EXPECT_FLOAT_EQ(cameraPosition().y, 14);
}

TEST_F(AdvancedCamFollowTest, WithoutTheFirstFrameFlagNoStepJumps) {
    auto& follow = AddFollow(10);
    follow.firstFrameWithoutDamping = true;
    follow.isFirstFrame = false;
    follow.targets = {MakeTarget({0, 0, 0}), nullptr};
    // The jump needs both flags. Here y loses a tenth of its gap, 20 to 18, where a jump would
    // have put it on 0.
    cameraObject.transform().SetPosition({0, 20, -40});
    StepPhysics();
    EXPECT_FLOAT_EQ(cameraPosition().y, 18);
}

// --- move-camera setting and pitch

class MoveCameraTest : public CameraRig, public ::testing::WithParamInterface<int> {};

TEST_P(MoveCameraTest, AnySettingButOneKeepsTheCameraOnXZero) {
    SceneController().moveCamera = GetParam();
    // Laziness 1 and the first-step jump would each bring x to 8 if sideways movement were on, so
    // x = 0 shows that the setting overrules both.
    auto& follow = AddFollow(1);
    follow.firstFrameWithoutDamping = true;
    follow.targets = {MakeTarget({8, 0, 0}), nullptr};
    cameraObject.transform().SetPosition({-3, 0, 0});
    for (int step = 1; step <= 3; ++step) {
        StepPhysics();
        EXPECT_EQ(cameraPosition().x, 0) << "step " << step;
        // Moves the target on, so that a camera following it sideways would be caught at a later
        // step too.
        follow.targets[0]->SetPosition({8.0f + float(step), 0, 0});
    }
}

// 2 and -1 show that the setting is compared with 1, not merely tested for being non-zero.
INSTANTIATE_TEST_SUITE_P(Settings, MoveCameraTest, ::testing::Values(0, 2, -1));

// The end view gives 25 degrees whatever the layout. Otherwise gameSetting 1 gives 25, and the
// other values tried give 30.
struct PitchCase {
    bool endView;
    int gameSetting;
    float pitch;
};

class PitchTest : public CameraRig, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchTest, PitchFollowsTheViewAndTheLayout) {
    const PitchCase c = GetParam();
    SceneController().gameSetting = c.gameSetting;
    // The starting yaw and roll must be gone afterwards, since the expected rotation has pitch
    // alone.
    cameraObject.transform().SetEulerAngles({0, 40, 10});
    auto& follow = AddFollow();
    follow.endView = c.endView;
    follow.targets = {MakeTarget({3, 1, 5}), nullptr};
    StepPhysics(2);
    EXPECT_TRUE(SameRotation(cameraRotation(), math::Euler(c.pitch, 0, 0)))
        << "euler " << cameraObject.transform().eulerAngles().x << " " << cameraObject.transform().eulerAngles().y;
}

INSTANTIATE_TEST_SUITE_P(Views, PitchTest,
                         ::testing::Values(PitchCase{true, 0, 25}, PitchCase{true, 1, 25}, PitchCase{false, 1, 25},
                                           PitchCase{false, 0, 30}, PitchCase{false, 2, 30}));

TEST_F(AdvancedCamFollowTest, WithoutASceneControllerBothLayoutValuesReadAsZero) {
    // This part has to come before the first SceneController() call, which would create the
    // controller. With laziness 1, x would reach 8 if moveCamera read as 1.
    auto& follow = AddFollow(1);
    follow.targets = {MakeTarget({8, 0, 0}), nullptr};
    StepPhysics();
    EXPECT_EQ(cameraPosition().x, 0);
    EXPECT_TRUE(SameRotation(cameraRotation(), math::Euler(30, 0, 0)));

    // A controller that has gone away reads the same as none.
    SceneController().moveCamera = 1;
    SceneController().gameSetting = 1;
    // Both settings are 1 by now, so a follow still reading them would show x = 8 and a pitch of
    // 25.
    world.Destroy(GameManager::inst->gameObject());
    StepPhysics(2);
    EXPECT_FALSE(GameManager::inst);
    EXPECT_EQ(cameraPosition().x, 0);
    EXPECT_TRUE(SameRotation(cameraRotation(), math::Euler(30, 0, 0)));
}

TEST_F(AdvancedCamFollowTest, CentringTurnsTheCameraToTheTargetsCentre) {
    SceneController().moveCamera = 1;
    auto& follow = AddFollow(3);
    follow.followTargetsCenter = true;
    follow.generalOffset = {0, 10, -7};
    follow.targets = {MakeTarget({-2, 0, 20}, vec3(2)), MakeTarget({6, 2, 24}, vec3(2))};
    // The volumes span -3 to 7 in x, -1 to 3 in y and 19 to 25 in z, and this is the middle. The
    // general offset shifts the camera but not the point it looks at.
    const vec3 center(2, 1, 22);
    for (int step = 1; step <= 4; ++step) {
        StepPhysics();
        // Two unit vectors have a dot product of 1 when they point the same way. The position is
        // read after the step, so the look must be taken from where the camera ended up, even
        // while laziness 3 still has it moving.
        vec3 toCenter = glm::normalize(center - cameraPosition());
        EXPECT_NEAR(glm::dot(cameraObject.transform().forward(), toCenter), 1, 1e-6f) << "step " << step;
        // Looking at the centre replaces the pitch: no roll appears.
        EXPECT_NEAR(cameraObject.transform().right().y, 0, 1e-6f);
    }
}

// --- framing

struct FramingCase {
    // The size matters through its ratio: the portrait 1080 by 1920 screen needs 1.5396 units at
    // 60 degrees, the landscape one 0.4871.
    int width, height;
    float fieldOfView;
    float minDistance;
    float distance;  // how far behind the centre the camera settles
};

class FramingTest : public CameraRig, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(FramingTest, CameraSitsBehindTheCentreOfTheTargetsVolumes) {
    const FramingCase c = GetParam();
    world.screen().width = c.width;
    world.screen().height = c.height;
    camera.fieldOfView = c.fieldOfView;
    SceneController().moveCamera = 1;
    auto& follow = AddFollow(1);
    // Acts as a floor under the computed distance. At 60 degrees in portrait, 0 leaves 1.5396 in
    // force and 10 replaces it; at 2 degrees, 390 replaces 50.924.
    follow.minDistance = c.minDistance;
    // Volumes from (-5, 0, 19) to (7, 5, 25): the centre is (1, 2.5, 22).
    follow.targets = {MakeTarget({-4, 1, 20}, vec3(2)), MakeTarget({6, 3, 24}, vec3(2, 4, 2)),
                      MakeTarget({0, 2, 22}, vec3(1))};
    StepPhysics(2);
    EXPECT_NEAR(cameraPosition().x, 1, 1e-5f);
    EXPECT_NEAR(cameraPosition().y, 2.5f, 1e-5f);
    // The distance is measured from the centre's z of 22, not from the nearest face at 19.
    EXPECT_NEAR(cameraPosition().z, 22 - c.distance, 1e-3f);
}

// The spread term is always 1, so the distance is 0.5 / aspect / tan(fov / 2) unless minDistance is more.
INSTANTIATE_TEST_SUITE_P(Screens, FramingTest,
                         ::testing::Values(FramingCase{1080, 1920, 60, 0, 1.539601f},
                                           FramingCase{1920, 1080, 60, 0, 0.487139f},
                                           FramingCase{1000, 1000, 90, 0, 0.5f},
                                           FramingCase{1080, 1920, 2, 0, 50.92424f},
                                           FramingCase{1080, 1920, 60, 10, 10},
                                           FramingCase{1080, 1920, 2, 390, 390}));

TEST_F(AdvancedCamFollowTest, OnlyTheFirstTargetCountsWithoutAVolume) {
    SceneController().moveCamera = 1;
    auto& follow = AddFollow(1);
    follow.minDistance = 0.1f;
    // The bare first target is a point of the span; the bare third one is left out.
    follow.targets = {MakeTarget({10, 0, 0}), MakeTarget({0, 0, 0}, vec3(2)), MakeTarget({100, 50, 0})};
    StepPhysics(2);
    // The span runs from the box's edge at -1 to the bare point at 10, so its middle is 4.5. Had
    // the third target counted, it would run to 100 and centre on 49.5.
    EXPECT_NEAR(cameraPosition().x, 4.5f, 1e-5f);
    EXPECT_NEAR(cameraPosition().y, 0, 1e-5f);

    // Now the box comes first and the bare target second, so the latter is left out and the centre
    // is the box's own.
    follow.targets = {MakeTarget({0, 0, 0}, vec3(2)), MakeTarget({-50, 20, 0})};
    StepPhysics();
    EXPECT_NEAR(cameraPosition().x, 0, 1e-5f);
    EXPECT_NEAR(cameraPosition().y, 0, 1e-5f);
}

TEST_F(AdvancedCamFollowTest, NoTargetsCentreOnTheOriginWithOneWarning) {
    SceneController().moveCamera = 1;
    AddFollow(1);
    cameraObject.transform().SetPosition({4, 4, 4});
    // Laziness 1 reaches the goal at once. The further steps are there to show that the warning is
    // not repeated.
    StepPhysics(5);
    EXPECT_EQ(cameraPosition(), vec3(0, 0, -10));
    int warnings = 0;
    for (const LogLine& line : Debug::Lines())
        if (line.text == "Warning: You should declare at least one target in the advancedCamFollow script") {
            EXPECT_EQ(line.level, LogLevel::Warning);
            ++warnings;
        }
    EXPECT_EQ(warnings, 1);
}

TEST_F(AdvancedCamFollowTest, WithoutACameraTheFollowSaysSoAndStops) {
    // The rig's own camera object already carries a Camera, so this case needs a separate object.
    GameObject& bare = world.CreateGameObject("rig");
    auto& follow = bare.AddComponent<orb_advancedCamFollow>();
    follow.targets = {MakeTarget({5, 5, 5}), nullptr};
    StepPhysics(2);
    EXPECT_FALSE(follow.enabled());
    EXPECT_TRUE(Debug::Contains("orb_advancedCamFollow on 'rig' needs a Camera"));
    // The target at (5, 5, 5) should not have drawn the object off the origin.
    EXPECT_EQ(bare.transform().position(), vec3(0, 0, 0));
}

// --- limits

struct LimitsCase {
    vec3 boxSize;
    vec3 target;
    vec2 expected;  // camera x and y
};

class LimitsTest : public CameraRig, public ::testing::WithParamInterface<LimitsCase> {};

TEST_P(LimitsTest, CentreStaysInsideTheBoxLessHalfTheView) {
    const LimitsCase c = GetParam();
    SceneController().moveCamera = 1;
    // The box sits on the camera that it limits, yet the limits must not travel with it. If they
    // did, x would reach 6.7524 and then go on to 13.5048 over the three steps.
    cameraObject.AddComponent<BoxCollider>(c.boxSize);
    auto& follow = AddFollow(1);
    follow.useLimits = true;
    follow.targets = {MakeTarget(c.target), nullptr};
    StepPhysics(3);
    EXPECT_TRUE(follow.useLimits);
    // The limit is half the box less half the view: 10 - 3.2476 = 6.7524 in x and 15 - 5 = 10 in
    // y. For the box 4 wide the bounds cross, with the lower at 1.2476 and the upper at -1.2476. A
    // target at 0 is below the lower bound and goes to 1.2476; one at 5 passes that test and is
    // cut to -1.2476.
    EXPECT_NEAR(cameraPosition().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(cameraPosition().y, c.expected.y, 1e-4f);
}

// Portrait screen, 60 degree view, 30 degree pitch, 10 units from the z = 0 plane: the view spans
// tan(30) * 0.5625 * 10 = 3.2476 either side of the camera and tan(30) * 10 * cos(30) = 5 above and below.
INSTANTIATE_TEST_SUITE_P(Boxes, LimitsTest,
                         ::testing::Values(LimitsCase{{20, 30, 100}, {100, 100, 0}, {6.7524f, 10}},
                                           LimitsCase{{20, 30, 100}, {-100, -100, 0}, {-6.7524f, -10}},
                                           LimitsCase{{20, 30, 100}, {2, -3, 0}, {2, -3}},
                                           // A box narrower than the view: the lower bound is tested first.
                                           LimitsCase{{4, 30, 100}, {0, 0, 0}, {1.2476f, 0}},
                                           LimitsCase{{4, 30, 100}, {5, 0, 0}, {-1.2476f, 0}}));

TEST_F(AdvancedCamFollowTest, LimitsWithoutABoxAreTurnedOffWithAWarning) {
    SceneController().moveCamera = 1;
    auto& follow = AddFollow(1);
    follow.useLimits = true;
    follow.targets = {MakeTarget({100, 100, 0}), nullptr};
    StepPhysics(2);
    EXPECT_FALSE(follow.useLimits);
    // With the limits off, the camera goes all the way to the target's x.
    EXPECT_NEAR(cameraPosition().x, 100, 1e-4f);
    const std::string text =
        "Warning from orb_multipleCamFollow: if 'useLimits' is checked, Camera has to have a box collider "
        "defining the bounds";
    std::vector<LogLevel> levels;
    for (const LogLine& line : Debug::Lines())
        if (line.text == text) levels.push_back(line.level);
    // The same text is logged twice, first as a warning and then as information. The second step
    // adds no more lines, as useLimits is off by then.
    EXPECT_EQ(levels, (std::vector<LogLevel>{LogLevel::Warning, LogLevel::Info}));
}

// --- shake hand-over

struct HandOverCase {
    bool followTargetsCenter;
    bool shakeEnabled;
    bool managed;
};

class ShakeHandOverTest : public CameraRig, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(ShakeHandOverTest, FollowTakesOverTheShakeOnlyWhenItCentres) {
    const HandOverCase c = GetParam();
    auto& shake = AddShake();
    // Set before the first step, because the hand-over is settled during that step and depends on
    // whether the shake is enabled.
    shake.SetEnabled(c.shakeEnabled);
    auto& follow = AddFollow();
    follow.followTargetsCenter = c.followTargetsCenter;
    // Goes in as true for each case and comes out false unless the follow centres and the shake is
    // enabled. The shake's managedExternally must end up with the same value.
    follow.manageCamShake = true;
    StepPhysics();
    EXPECT_EQ(follow.manageCamShake, c.managed);
    EXPECT_EQ(shake.managedExternally, c.managed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShakeHandOverTest,
                         ::testing::Values(HandOverCase{true, true, true}, HandOverCase{true, false, false},
                                           HandOverCase{false, true, false}));

TEST_F(AdvancedCamFollowTest, ManagedBigShakeJittersSeventyStepsOnTopOfTheLook) {
    auto& shake = AddShake();
    auto& follow = AddFollow(5);
    follow.followTargetsCenter = true;
    follow.targets = {MakeTarget({0, 1, 20}, vec3(2)), nullptr};
    // Gives the hand-over its step before the shake begins; the loop below then counts from the
    // first shaken step.
    StepPhysics();
    shake.BigShake();
    int jittered = 0;
    for (int step = 0; step < 100; ++step) {
        StepPhysics();
        // Rebuilds the unshaken look from the position after the step, so the camera's own easing
        // does not count as jitter.
        quat look = math::LookRotation(vec3(0, 1, 20) - cameraPosition());
        // The comparison is exact: a quiet step has to give the very same quaternion, and the
        // slightest difference counts as jitter.
        if (cameraRotation() != look) {
            ++jittered;
            // Holds while the shaken steps run without a gap from step 0. If step 3 were quiet,
            // step 4 would bring the count to 4 where 5 is expected.
            EXPECT_EQ(jittered, step + 1) << "the jitter stopped and started again";
        }
    }
    // The loop runs 100 steps, so the last 30 must show the plain look again.
    EXPECT_EQ(jittered, 70);
}

}  // namespace
}  // namespace camera_test
