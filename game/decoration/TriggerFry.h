#pragma once
// A frying gate: fries every passing donut and bursts its oil splash.

#include "engine/core/Ref.h"
#include "game/decoration/TriggerScript.h"

namespace engine {
class ParticleSystem;
}

namespace Game {

class TriggerFry : public TriggerScript {
public:
    engine::Ref<engine::ParticleSystem> shapeParticle;

    // Fries the donut, then bursts 500 particles at three times the normal speed.
    void AddLayer(engine::GameObject& obj) override;
};

}  // namespace Game
