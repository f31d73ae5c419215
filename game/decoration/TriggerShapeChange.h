#pragma once
// A shape gate: turns every passing donut into another shape and puffs its particles where the
// donut is.

#include "engine/core/Ref.h"
#include "game/decoration/TriggerScript.h"

namespace engine {
class ParticleSystem;
}

namespace Game {

class TriggerShapeChange : public TriggerScript {
public:
    // Handed to SnakeController::ReplaceObject, which picks the template from it.
    int shapeIndex = 1;
    engine::Ref<engine::ParticleSystem> shapeParticle;

    // Reshapes the donut, then plays the particles at the donut's position.
    void AddLayer(engine::GameObject& obj) override;
};

}  // namespace Game
