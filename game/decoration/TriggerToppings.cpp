/*
 * Picks a SnakeBody topping method from a table by childIndex and calls it on the passing donut.
 */
#include "game/decoration/TriggerToppings.h"

#include <array>

#include "engine/core/GameObject.h"
#include "game/decoration/SnakeBody.h"

namespace Game {

void TriggerToppings::AddLayer(engine::GameObject& obj) {
    using Topping = void (SnakeBody::*)();
    // The order must match the childIndex values, which count from 1: childIndex 5 reads entry 4,
    // AddCherry.
    static constexpr std::array<Topping, 7> kByIndex{
        &SnakeBody::AddBunties, &SnakeBody::AddNuts, &SnakeBody::AddSugar, &SnakeBody::AddSprinkles,
        &SnakeBody::AddCherry,  &SnakeBody::AddKivi, &SnakeBody::AddPine,
    };
    auto* body = obj.GetComponent<SnakeBody>();
    if (!body || childIndex < 1 || childIndex > int(kByIndex.size())) return;
    (body->*kByIndex[childIndex - 1])();
}

}  // namespace Game
