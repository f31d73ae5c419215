/*
 * Start records where the players stand and applies the first preset if asked; Update then turns
 * keys into cube motion, shakes, preset changes and resets. LoadPreset writes directly into the
 * main camera and its follow and shake components, and those settings take effect in the follow
 * component's next FixedUpdate. ResetPlayers depends on the positions recorded by Start.
 */
#include "game/camera/advCamFollow_cubeMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/orb_advancedCamFollow.h"
#include "game/camera/orb_cameraShake.h"

namespace Game {

using engine::Input;
using engine::KeyCode;

namespace {
constexpr float kSideSpeed = 7;
constexpr float kSideDeadZone = 0.1f;
constexpr float kJumpThreshold = 0.05f;
constexpr float kJumpImpulse = 8;
constexpr float kJumpCooldown = 1.2f;
const char* const kPlayersName = "player(s)";

struct Preset {
    bool useLimits;
    bool followTargetsCenter;
    float laziness;
    float minDistance;
    engine::vec3 generalOffset;
    float fieldOfView;
    bool resetRotation;
};

// Preset n is entry n - 1. The third pairs a field of view of 2 degrees with a distance of at
// least 390, which flattens the perspective almost completely.
constexpr std::array<Preset, 3> kPresets{{
    {false, false, 3, 15, {0, 0, 0}, 30, true},
    {false, true, 40, 15, {0, 3, 0}, 30, false},
    {true, false, 2, 390, {0, 0, 0}, 2, false},
}};

bool KeyDownEither(KeyCode a, KeyCode b) { return Input::GetKeyDown(a) || Input::GetKeyDown(b); }
}  // namespace

void advCamFollow_cubeMovement::Start() {
    body = GetComponent<engine::Rigidbody>();
    if (engine::GameObject* players = engine::GameObject::Find(kPlayersName)) {
        const auto& children = players->transform().children();
        // The array holds three positions, so with five children only the first three are recorded
        // and later reset.
        playerCount = int(std::min(children.size(), playerStartPositions.size()));
        for (int i = 0; i < playerCount; ++i) playerStartPositions[i] = children[i]->position();
    }
    if (StartWithPreset1) LoadPreset(1);
}

void advCamFollow_cubeMovement::Update() {
    float horizontal = Input::GetAxis("Horizontal");
    // Only x is written, leaving falling and jumping alone; full deflection gives a speed of 7.
    // Inside the dead zone the velocity is not zeroed, so the cube coasts.
    if (body && std::abs(horizontal) > kSideDeadZone) body->velocity.x = horizontal * kSideSpeed;
    bool wantsJump = Input::GetAxis("Vertical") > kJumpThreshold || Input::GetKey(KeyCode::Space);
    // Time alone limits jumping, with no ground test: holding the key jumps again once 1.2 s have
    // passed.
    if (body && wantsJump && engine::Time::time() - lastJumpTime >= kJumpCooldown) {
        body->AddForce(engine::vec3(0, kJumpImpulse, 0), engine::ForceMode::Impulse);
        lastJumpTime = engine::Time::time();
    }

    if (Input::GetKeyDown(KeyCode::I)) ShakeCamera(0.3f);
    if (Input::GetKeyDown(KeyCode::O)) ShakeCamera(0.8f);
    if (Input::GetKeyDown(KeyCode::P)) ShakeCamera(1.5f);
    if (KeyDownEither(KeyCode::Alpha1, KeyCode::Keypad1)) LoadPreset(1);
    if (KeyDownEither(KeyCode::Alpha2, KeyCode::Keypad2)) LoadPreset(2);
    if (KeyDownEither(KeyCode::Alpha3, KeyCode::Keypad3)) LoadPreset(3);
    if (Input::GetKeyDown(KeyCode::R)) ResetPlayers();
}

void advCamFollow_cubeMovement::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("shake")) return;
    ShakeCamera(1.5f);
    world().Destroy(other.gameObject());
}

void advCamFollow_cubeMovement::ShakeCamera(float magnitude) {
    engine::Camera* camera = engine::Camera::main();
    if (auto* shake = camera ? camera->GetComponent<orb_cameraShake>() : nullptr) shake->Shake(magnitude);
}

void advCamFollow_cubeMovement::LoadPreset(int preset) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || preset < 1 || preset > int(kPresets.size())) return;
    auto* follow = camera->GetComponent<orb_advancedCamFollow>();
    if (!follow) return;
    const Preset& p = kPresets[preset - 1];
    follow->useLimits = p.useLimits;
    follow->followTargetsCenter = p.followTargetsCenter;
    follow->laziness = p.laziness;
    follow->minDistance = p.minDistance;
    follow->generalOffset = p.generalOffset;
    camera->fieldOfView = p.fieldOfView;
    if (p.resetRotation) camera->transform().SetRotation(engine::math::kIdentity);

    auto* shake = camera->GetComponent<orb_cameraShake>();
    // The two flags change together so that one component applies the shake. When following the
    // centre, the follow script turns the camera itself and has to add the shake afterwards.
    if (shake) shake->managedExternally = follow->followTargetsCenter;
    follow->manageCamShake = follow->followTargetsCenter && shake;
    if (shake) shake->ResetRotation();
    // FixedUpdate jumps to the new position only when both flags are true; otherwise the camera
    // would glide over from the old preset's place.
    follow->firstFrameWithoutDamping = true;
    follow->isFirstFrame = true;
}

void advCamFollow_cubeMovement::ResetPlayers() {
    engine::GameObject* players = engine::GameObject::Find(kPlayersName);
    if (!players) return;
    const auto& children = players->transform().children();
    // Children may have gone since Start, so the smaller count bounds the loop. Positions are
    // matched by index, which assumes the order of the children has not changed.
    int count = std::min(playerCount, int(children.size()));
    for (int i = 0; i < count; ++i) children[i]->SetPosition(playerStartPositions[i]);
}

}  // namespace Game
