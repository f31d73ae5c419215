/*
 * Hands the passing donut to SnakeBody::Fry and then fires the gate's own particles.
 */
#include "game/decoration/TriggerFry.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/decoration/SnakeBody.h"

namespace Game {

void TriggerFry::AddLayer(engine::GameObject& obj) {
    if (auto* body = obj.GetComponent<SnakeBody>()) body->Fry();
    // The burst does not depend on obj having a SnakeBody.
    if (!shapeParticle) return;
    shapeParticle->main.simulationSpeed = 3;
    shapeParticle->Emit(500);
}

}  // namespace Game
