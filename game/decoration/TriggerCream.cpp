/*
 * Forwards a gate contact to the donut's AddCreamPink; objects without a SnakeBody are ignored.
 */
#include "game/decoration/TriggerCream.h"

#include "engine/core/GameObject.h"
#include "game/decoration/SnakeBody.h"

namespace Game {

void TriggerCream::AddLayer(engine::GameObject& obj) {
    if (auto* body = obj.GetComponent<SnakeBody>()) body->AddCreamPink();
}

}  // namespace Game
