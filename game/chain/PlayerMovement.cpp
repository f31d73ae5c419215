/*
 * Splits the hand's motion between two hooks: the physics step adds forward and vertical travel
 * while the run is moving, and the frame update handles the back key, clamps x and starts the run
 * once the hand has left startingPos.
 */
#include "game/chain/PlayerMovement.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/chain/SnakeController.h"
#include "game/core/GameConstants.h"
#include "game/flow/GameManager.h"

namespace Game {

namespace {

constexpr float kTopHeight = 4;     // the hand rises no further over a drop gap
constexpr float kVerticalRate = 5;  // times jumpSpeed, units per second
// Compared with a squared length, so the hand counts as moved from 0.00001 units on.
constexpr float kMovedDistance2 = 1e-10f;

}  // namespace

void PlayerMovement::Awake() { transform().SetPosition(startingPos); }

void PlayerMovement::Update() {
    GameManager* manager = GameManager::inst.get();
    if (engine::Input::GetBackKeyDown()) {
        if (manager) manager->ShowExitPanel();
        // The run goes on behind the panel (or, before the first drag, begins).
        GameConstants::IsPlayerMoving = true;
    }

    engine::Transform& t = transform();
    engine::vec3 pos = t.position();
    if (pos.x < -xLimit || pos.x > xLimit) {
        pos.x = engine::math::Clamp(pos.x, -xLimit, xLimit);
        t.SetPosition(pos);
    }

    // StartMovement sets LevelStarted, so this fires once per level set-up.
    const engine::vec3 offset = pos - startingPos;
    if (glm::dot(offset, offset) >= kMovedDistance2 && !GameConstants::LevelStarted && manager &&
        manager->PlayerController)
        manager->PlayerController->StartMovement();
}

void PlayerMovement::FixedUpdate() {
    if (!GameConstants::IsPlayerMoving) return;
    engine::Transform& t = transform();
    const float dt = world().time().deltaTime();
    const float h = t.position().y;
    const engine::vec3 forward = t.forward() * playerSpeed * dt;
    float rise = 0;
    // Height is tested before the move, so the hand can pass 4 or 0 by up to one step: with
    // jumpSpeed 5 and a 0.02 s step, 5 x 5 x 0.02 = 0.5 units.
    if (jump && h < kTopHeight) rise = 1;
    else if (!jump && h > 0) rise = -1;
    const engine::vec3 vertical = t.up() * (jumpSpeed * kVerticalRate * rise * dt);
    t.SetPosition(t.position() + forward + vertical);
}

}  // namespace Game
