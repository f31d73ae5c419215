/*
 * Checks a keyboard-driven component on a cube that loads follow presets, asks for shakes, steers
 * and jumps, and puts the players back. The tests press keys on the input system, run frames of
 * 0.02 s and read the result from the follow, the shake, the camera, the players or the cube's
 * body, which all live in one world. Where the automatic load of preset 1 would hide or undo what
 * a test sets up, the test turns it off before the first step.
 */
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/advCamFollow_cubeMovement.h"
#include "tests/game/camera/CameraRig.h"

namespace camera_test {
namespace {

using Game::advCamFollow_cubeMovement;

class CubeMovementTest : public CameraRig {
protected:
    // Runs after the members below have built the scene. Each player stands at a different x so
    // that a mixed-up restore shows, and without gravity the cube's vertical speed changes by
    // jumps alone.
    CubeMovementTest() {
        players.transform().SetPosition({0, 0, 0});
        for (int i = 0; i < 4; ++i) world.CreateGameObject("player", &players.transform());
        playerChild(0).SetPosition({1, 0, 0});
        playerChild(1).SetPosition({2, 0, 0});
        playerChild(2).SetPosition({3, 0, 0});
        playerChild(3).SetPosition({4, 0, 0});
        cube.transform().SetPosition({0, 0, 0});
        body.useGravity = false;
        cube.AddComponent<BoxCollider>(vec3(1));
    }

    Transform& playerChild(int i) { return players.transform().GetChild(i); }
    // Presses `key` for one frame; the release arrives with the next frame.
    void Tap(KeyCode key) {
        Input::system().KeyDown(key);
        world.Frame(0.02f);
        Input::system().KeyUp(key);
    }

    // Declaration order is creation order: `cube` has to come before `body` and `harness`, whose
    // initializers add components to it.
    orb_cameraShake& shake = AddShake();
    orb_advancedCamFollow& follow = AddFollow(10);
    GameObject& players = world.CreateGameObject("player(s)");
    GameObject& cube = world.CreateGameObject("cube");
    Rigidbody& body = cube.AddComponent<Rigidbody>();
    advCamFollow_cubeMovement& harness = cube.AddComponent<advCamFollow_cubeMovement>();
};

// What pressing `key` must leave in the follow and in the camera's field of view.
// `followTargetsCenter` is also the expected value of both shake management flags, since the
// preset that follows the centre hands the shake over to the follow.
struct PresetCase {
    KeyCode key;
    bool useLimits;
    bool followTargetsCenter;
    float laziness;
    float minDistance;
    vec3 generalOffset;
    float fieldOfView;
};

class PresetTest : public CubeMovementTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTest, KeysLoadThePresetsAndRestartTheFollow) {
    const PresetCase c = GetParam();
    // With preset 1 loaded at the start, the cases for key 1 would find its values even if the key
    // did nothing.
    harness.StartWithPreset1 = false;
    // Lets the follow use up its own first frame, so that the first-frame flags checked below come
    // from the key.
    StepPhysics(3);
    Tap(c.key);
    // The key is read after the frame's physics step, so the jump waits for the next one.
    EXPECT_TRUE(follow.isFirstFrame);
    EXPECT_TRUE(follow.firstFrameWithoutDamping);
    EXPECT_EQ(follow.useLimits, c.useLimits);
    EXPECT_EQ(follow.followTargetsCenter, c.followTargetsCenter);
    EXPECT_EQ(follow.laziness, c.laziness);
    EXPECT_EQ(follow.minDistance, c.minDistance);
    EXPECT_EQ(follow.generalOffset, c.generalOffset);
    EXPECT_EQ(camera.fieldOfView, c.fieldOfView);
    EXPECT_EQ(follow.manageCamShake, c.followTargetsCenter);
    EXPECT_EQ(shake.managedExternally, c.followTargetsCenter);
}

INSTANTIATE_TEST_SUITE_P(Keys, PresetTest,
                         ::testing::Values(PresetCase{KeyCode::Alpha1, false, false, 3, 15, {0, 0, 0}, 30},
                                           PresetCase{KeyCode::Keypad1, false, false, 3, 15, {0, 0, 0}, 30},
                                           PresetCase{KeyCode::Alpha2, false, true, 40, 15, {0, 3, 0}, 30},
                                           PresetCase{KeyCode::Keypad2, false, true, 40, 15, {0, 3, 0}, 30},
                                           PresetCase{KeyCode::Alpha3, true, false, 2, 390, {0, 0, 0}, 2},
                                           PresetCase{KeyCode::Keypad3, true, false, 2, 390, {0, 0, 0}, 2}));

TEST_F(CubeMovementTest, PresetOneAtStartResetsTheCameraAndItsShakeRotation) {
    cameraObject.transform().SetEulerAngles({0, 90, 0});
    // Preset 1 has other values for these two (false and 3), so the load at the start is visible.
    follow.followTargetsCenter = true;
    follow.laziness = 40;
    // With the follow idle only the shake turns the camera, back to what it would restore.
    follow.SetEnabled(false);
    StepPhysics(2);
    EXPECT_EQ(follow.laziness, 3);
    EXPECT_FALSE(shake.managedExternally);
    // The shake holds the camera at its stored rotation, at first the 90 degrees set above; the
    // identity shows that the preset reset that too.
    EXPECT_EQ(cameraRotation(), math::kIdentity);
}

TEST_F(CubeMovementTest, ShakeKeysAskForTheThreeShakes) {
    // An idle shake keeps the requested magnitude for the check. Preset 1 would clear this flag,
    // hence the next line.
    shake.managedExternally = true;
    harness.StartWithPreset1 = false;
    for (auto [key, magnitude] : {std::pair{KeyCode::I, 0.3f}, {KeyCode::O, 0.8f}, {KeyCode::P, 1.5f}}) {
        Tap(key);
        EXPECT_FLOAT_EQ(shake.magnitude(), magnitude);
    }
}

TEST_F(CubeMovementTest, ArrowsSteerAndJumpsWaitTheirCooldown) {
    Input::system().KeyDown(KeyCode::RightArrow);
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(body.velocity.x, 7);
    // Released before the next frame, so that the left arrow is the sole direction held then.
    Input::system().KeyUp(KeyCode::RightArrow);
    Input::system().KeyDown(KeyCode::LeftArrow);
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(body.velocity.x, -7);
    Input::system().KeyUp(KeyCode::LeftArrow);
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(body.velocity.x, -7) << "no axis leaves the velocity alone";

    // Space is not released in this test, so the second jump comes from holding it past the
    // cooldown.
    Input::system().KeyDown(KeyCode::Space);
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(body.velocity.y, 8);
    world.Step(1.0f);
    EXPECT_FLOAT_EQ(body.velocity.y, 8) << "held jump inside the cooldown";
    world.Step(0.24f);
    // A jump adds 8 to the vertical speed instead of setting it: 8 + 8 = 16, exactly one more
    // jump.
    EXPECT_FLOAT_EQ(body.velocity.y, 16);
}

TEST_F(CubeMovementTest, RPutsThePlayersBackWhereTheyStarted) {
    // The starting positions are recorded in this frame; moving the players earlier would record
    // (9, 9, 9).
    world.Frame(0.02f);
    for (int i = 0; i < 4; ++i) playerChild(i).SetPosition({9, 9, 9});
    Tap(KeyCode::R);
    EXPECT_EQ(playerChild(0).position(), vec3(1, 0, 0));
    EXPECT_EQ(playerChild(1).position(), vec3(2, 0, 0));
    EXPECT_EQ(playerChild(2).position(), vec3(3, 0, 0));
    EXPECT_EQ(playerChild(3).position(), vec3(9, 9, 9)) << "only three players are recorded";
}

TEST_F(CubeMovementTest, ShakeVolumesGiveABigShakeAndDisappear) {
    shake.managedExternally = true;
    harness.StartWithPreset1 = false;
    GameObject& volume = world.CreateGameObject("bump");
    volume.SetTag("shake");
    // A trigger box of size 2 around the origin, where the cube's unit box already is, so they
    // overlap from the first step.
    volume.AddComponent<BoxCollider>(vec3(2), vec3(0), true);
    // Turns false once the object is destroyed, when the plain reference `volume` may no longer be
    // used.
    Ref<GameObject> handle(volume);
    GameObject& other = world.CreateGameObject("plain");
    // Same place and size but without the tag: its survival shows that the tag decides.
    other.AddComponent<BoxCollider>(vec3(2), vec3(0), true);
    StepPhysics(2);
    EXPECT_FLOAT_EQ(shake.magnitude(), 1.5f);
    EXPECT_FALSE(handle);
    EXPECT_NE(world.Find("plain"), nullptr);
}

}  // namespace
}  // namespace camera_test
