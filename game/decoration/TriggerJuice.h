#pragma once
// A juice gate: glazes one face of every passing donut in one of the shared donut materials.

#include "game/decoration/TriggerScript.h"

namespace Game {

class TriggerJuice : public TriggerScript {
public:
    // Which face: 5 the upper one, 3 the lower one; any other value glazes nothing.
    int childIndex = 0;
    // Index into GameManager::donutMaterials.
    int materialIndex = 0;

    // Glazes the chosen face of the donut.
    void AddLayer(engine::GameObject& obj) override;
};

}  // namespace Game
