/*
 * Rides on the hand each physics step and hands touched objects tagged Coin to GrowSnake, with a
 * sound.
 */
#include "game/chain/MagnetScript.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/chain/SnakeController.h"
#include "game/flow/GameManager.h"

namespace Game {

void MagnetScript::Start() {
    if (Snake) Player = Snake->GetComponent<SnakeController>();
    box = GetComponent<engine::BoxCollider>();
}

void MagnetScript::FixedUpdate() {
    if (Snake) transform().SetPosition(Snake->transform().position());
}

void MagnetScript::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& donut = other.gameObject();
    if (!donut.CompareTag("Coin") || !Player) return;
    GameManager::PlayClip(&GameManager::s_stackAdd);
    Player->GrowSnake(donut);
    // Without the Coin tag a second contact cannot add the donut again, and a turning
    // PickupMovement ends its swing.
    donut.SetTag("Untagged");
}

}  // namespace Game
