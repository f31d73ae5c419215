/*
 * Sends a gate contact to the upper or lower glaze by childIndex; SnakeBody checks materialIndex
 * against the shared list before using it.
 */
#include "game/decoration/TriggerJuice.h"

#include "engine/core/GameObject.h"
#include "game/decoration/SnakeBody.h"

namespace Game {

void TriggerJuice::AddLayer(engine::GameObject& obj) {
    auto* body = obj.GetComponent<SnakeBody>();
    if (!body) return;
    if (childIndex == 5)
        body->AddTopJuice(materialIndex);
    else if (childIndex == 3)
        body->AddBottomJuice(materialIndex);
}

}  // namespace Game
