#pragma once
// A plate gate: puts every passing donut on a plate, shaking the stack of plates each time.

#include "engine/core/Ref.h"
#include "game/decoration/TriggerScript.h"

namespace engine {
class Animator;
}

namespace Game {

class TriggerPlate : public TriggerScript {
public:
    engine::Ref<engine::GameObject> Plates;
    engine::Ref<engine::Animator> plateAnim;  // has a trigger "Plate"

    // Shakes the plates, fires "Plate" on plateAnim, then plates the donut.
    void AddLayer(engine::GameObject& obj) override;
};

}  // namespace Game
