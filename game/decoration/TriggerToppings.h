#pragma once
// A topping gate: puts one of the seven toppings on every passing donut.

#include "game/decoration/TriggerScript.h"

namespace Game {

class TriggerToppings : public TriggerScript {
public:
    // 1 bunties, 2 nuts, 3 sugar, 4 sprinkles, 5 cherry, 6 kiwi, 7 pineapple; others add nothing.
    int childIndex = 1;

    // Adds the chosen topping to the donut.
    void AddLayer(engine::GameObject& obj) override;
};

}  // namespace Game
