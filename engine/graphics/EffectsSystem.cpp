/*
 * Steps the registered particle systems and then records the registered trails, once per
 * LateFrame. A ParticleSystem adds itself in OnEnable, leaves in OnDisable, and draws its
 * particles' random values from the stream held here.
 */
#include "engine/graphics/EffectsSystem.h"

#include "engine/core/World.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TrailRenderer.h"

namespace engine {

namespace {
// Keeps the effects' stream apart from the game's own even though it starts from the same state.
constexpr std::uint64_t kEffectsStream = 0x6a09e667f3bcc908ULL;

std::uint64_t SeedFrom(const RandomSource& worldRandom) {
    // Drawing from a copy leaves the world's generator where it was, so creating this system does
    // not change the numbers the game gets later.
    RandomSource copy = worldRandom;
    return copy.NextBits() ^ kEffectsStream;
}
}  // namespace

EffectsSystem::EffectsSystem(World& world)
    : System(world, system_order::kEffects), random_(SeedFrom(world.random())) {}

void EffectsSystem::Add(ParticleSystem& ps) { particles_.Add(ps); }
void EffectsSystem::Remove(ParticleSystem& ps) { particles_.Remove(ps); }
void EffectsSystem::Add(TrailRenderer& t) { trails_.Add(t); }
void EffectsSystem::Remove(TrailRenderer& t) { trails_.Remove(t); }

void EffectsSystem::LateFrame() {
    const TimeState& time = world().time();
    particles_.ForEach([&time](ParticleSystem& ps) {
        ps.Simulate(ps.main.useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
    });
    trails_.ForEach([](TrailRenderer& t) { t.Record(); });
}

}  // namespace engine
