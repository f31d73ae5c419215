#include "game/decoration/TriggerShapeChange.h"

#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/decoration/SnakeBody.h"

namespace Game {

void TriggerShapeChange::AddLayer(engine::GameObject& obj) {
    if (auto* body = obj.GetComponent<SnakeBody>()) body->ChangeShape(shapeIndex);
    // The old donut is destroyed only at the end of the frame, so its position still holds here.
    if (!shapeParticle) return;
    shapeParticle->transform().SetPosition(obj.transform().position());
    shapeParticle->Play();
}

}  // namespace Game
