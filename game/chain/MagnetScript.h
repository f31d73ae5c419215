#pragma once
// The magnet area ahead of the chain: follows the hand and takes every loose donut it touches into
// the chain while the magnet spell has its volume switched on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
}  // namespace engine

namespace Game {

class SnakeController;

class MagnetScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> Snake;  // the hand
    engine::Ref<SnakeController> Player;
    engine::Ref<engine::BoxCollider> box;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Game
