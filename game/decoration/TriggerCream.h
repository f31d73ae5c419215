#pragma once
// A cream gate: tops every passing donut with strawberry cream.

#include "game/decoration/TriggerScript.h"

namespace Game {

class TriggerCream : public TriggerScript {
public:
    // Asks the donut for its cream.
    void AddLayer(engine::GameObject& obj) override;
};

}  // namespace Game
