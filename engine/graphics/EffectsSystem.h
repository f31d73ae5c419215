#pragma once
// Steps particle systems and records trails after LateUpdate, when objects have reached their
// final place for the frame. Owns the random stream particle effects draw from.

#include "engine/core/Random.h"
#include "engine/core/System.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

class EffectsSystem : public System {
public:
    explicit EffectsSystem(World& world);

    void Add(ParticleSystem& ps);
    void Remove(ParticleSystem& ps);
    void Add(TrailRenderer& t);
    void Remove(TrailRenderer& t);

    // Seeded from the world's random source when the system is made, without drawing from it.
    RandomSource& random() { return random_; }

    void LateFrame() override;

private:
    ComponentRegistry<ParticleSystem> particles_;
    ComponentRegistry<TrailRenderer> trails_;
    RandomSource random_;
};

}  // namespace engine
