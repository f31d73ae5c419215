#pragma once
// The gate at the end of the track, open while the hand is inside its volume.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace Game {

class EndingGate : public engine::Component {
public:
    engine::Ref<engine::Animator> gateAnim;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Game
