/*
 * Runs a particle effect from playback calls through to the finished particle list. Playback calls
 * only change flags and clocks, or clear particles; Simulate does the work, ageing and removing
 * old particles, then counting what is due and emitting it. playing_ outlasts emitting_ so that
 * the last particles can finish. Registration in OnEnable is what gets the system stepped and
 * drawn, and random values come from the effects system's shared stream, so the number and order
 * of draws affect later particles.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/graphics/ColorOps.h"
#include "engine/graphics/EffectsSystem.h"
#include "engine/graphics/SceneGraphics.h"
#include "engine/graphics/TimeCrossings.h"

namespace engine {

namespace {

// Visits the systems of `obj`'s tree, inactive ones too, in the order GetComponentsInChildren
// lists them, without building the list: a juice burst plays a tree on every gate.
template <class Fn>
void ForEachInTree(GameObject& obj, Fn fn) {
    for (const auto& c : obj.components())
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) fn(*ps);
    for (Transform* child : obj.transform().children()) ForEachInTree(child->gameObject(), fn);
}

constexpr vec3 kGravity{0, -9.81f, 0};
// Rounding room when the emission rate adds up to a whole particle.
constexpr double kCountEpsilon = 1e-6;

// A point in the unit disc (z = 0), uniform over its area.
vec3 InUnitDisc(RandomSource& random) {
    // Draws from the enclosing square until a point lands in the disc, so the number of random
    // draws varies from call to call.
    for (;;) {
        vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

vec3 InUnitBall(RandomSource& random) {
    for (;;) {
        vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        float d = glm::dot(p, p);
        // The lower bound rejects points almost at the centre, because NewParticle normalizes the
        // result and needs a usable length.
        if (d <= 1.0f && d > 1e-8f) return p;
    }
}
}  // namespace

float ParticleSystem::Range::Pick(RandomSource& random) const {
    // A constant range takes nothing from the stream, so giving it two different ends shifts the
    // draws that follow.
    return min == max ? min : random.Range(min, max);
}

Color ParticleSystem::ColorRange::Pick(RandomSource& random) const {
    // One draw blends all four channels, so the result stays on the line between the two colours.
    return min == max ? min : LerpColor(min, max, random.value());
}

// --- playback

void ParticleSystem::Play(bool withChildren) { Apply(Action::Play, withChildren); }

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    Apply(behavior == StopBehavior::StopEmittingAndClear ? Action::StopAndClear : Action::Stop, withChildren);
}

void ParticleSystem::Pause(bool withChildren) { Apply(Action::Pause, withChildren); }

void ParticleSystem::Clear(bool withChildren) { Apply(Action::Clear, withChildren); }

void ParticleSystem::Apply(Action action, bool withChildren) {
    if (!withChildren) {
        ApplySelf(action);
        return;
    }
    ForEachInTree(gameObject(), [action](ParticleSystem& ps) { ps.ApplySelf(action); });
}

void ParticleSystem::ApplySelf(Action action) {
    switch (action) {
        case Action::Play:
            // Resuming keeps the clock and the emission carry, while playing an already running
            // system changes nothing.
            if (paused_)
                paused_ = false;
            else if (!playing_)
                Restart();
            break;
        case Action::Stop:
        case Action::StopAndClear:
            // Clearing paused_ as well lets the remaining particles go on ageing after a Stop.
            playing_ = emitting_ = paused_ = false;
            if (action == Action::StopAndClear) particles_.clear();
            break;
        case Action::Pause: paused_ = true; break;
        case Action::Clear: particles_.clear(); break;
    }
}

void ParticleSystem::Restart() {
    // Particles left from an earlier run are kept; only the clock, the carry and the flags start
    // afresh.
    playing_ = emitting_ = true;
    paused_ = false;
    startPending_ = true;
    playTime_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::OnEnable() {
    world().GetSystem<EffectsSystem>().Add(*this);
    world().GetSystem<SceneGraphics>().particleSystems().Add(*this, listed_);
    if (main.playOnAwake) {
        particles_.clear();
        Restart();
    }
}

void ParticleSystem::OnDisable() {
    // FindSystem can return null, in which case there is no registration to remove.
    if (auto* fx = world().FindSystem<EffectsSystem>()) fx->Remove(*this);
    listed_.Leave();
    ApplySelf(Action::StopAndClear);
}

glm::mat4 ParticleSystem::particleToWorldMatrix() const {
    return main.simulationSpace == SimulationSpace::Local ? transform().localToWorldMatrix()
                                                          : glm::mat4(1.0f);
}

// --- simulation

void ParticleSystem::Simulate(float seconds) {
    // A zero, negative or NaN step is turned away below. Particles made by Emit on a stopped
    // system still age, because the list is not empty.
    float dt = seconds * main.simulationSpeed;
    // Most systems in a scene wait for a Play with nothing alive: they have nothing to do.
    if (paused_ || !(dt > 0) || (!playing_ && !emitting_ && particles_.empty())) return;

    vec3 gravity = kGravity * main.gravityModifier;
    // Local particles move in the object's axes, so world-down has to be turned into them;
    // otherwise a tilted object would tilt its gravity.
    if (main.simulationSpace == SimulationSpace::Local)
        gravity = transform().InverseTransformDirection(gravity);
    // Ageing comes before emission, so particles born in this step stay at age 0 where they
    // started until the next one.
    for (Particle& p : particles_) Age(p, dt, gravity);
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        double from = playTime_, to = playTime_ + dt;
        // This must run before startPending_ is cleared, or a burst at time 0 would be missed.
        int due = DueEmissions(from, to);
        playTime_ = to;
        startPending_ = false;
        // The count is already taken, so emissions due in the final stretch before the end still
        // come out.
        if (!main.loop && to >= main.duration) emitting_ = false;
        EmitNow(due);
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

int ParticleSystem::DueEmissions(double from, double to) {
    if (!emission.enabled) return 0;
    double duration = std::max(0.0f, main.duration);
    double end = main.loop ? std::numeric_limits<double>::infinity() : duration;
    // A one-shot system counts only up to its duration, even when the step runs past it.
    double until = std::min(to, end);
    if (until < from) return 0;

    // The fraction is carried between steps: at 10 per second and steps of 0.016 s, each adds
    // 0.16, so the seventh reaches 1.12, emits one particle and keeps 0.12.
    rateCarry_ += std::max(0.0f, emission.rateOverTime) * (until - from);
    double whole = std::floor(rateCarry_ + kCountEpsilon);
    rateCarry_ = std::max(0.0, rateCarry_ - whole);
    int due = int(whole);

    double period = main.loop ? duration : 0.0;
    for (const Burst& b : emission.bursts) {
        // Zero cycles means no limit here; the check against the duration ends the loop.
        int repeats = b.cycles > 0 ? b.cycles : std::numeric_limits<int>::max();
        for (int j = 0; j < repeats; ++j) {
            // The minimum spacing keeps time advancing even when the interval is 0. With unlimited
            // cycles, time 0, interval 0.5 and duration 2, a loop fires at 0, 0.5, 1 and 1.5; a
            // one-shot also fires at 2.
            double at = b.time + double(j) * std::max(b.interval, 1e-3f);
            // In a loop the end of one cycle is the start of the next, so it belongs to the next.
            if (at > duration || (main.loop && at >= duration && duration > 0)) break;
            due += b.count * TimeCrossings(from, until, at, period, startPending_);
        }
    }
    return due;
}

void ParticleSystem::Emit(int count) { EmitNow(count); }

void ParticleSystem::ReserveParticles(int count) {
    particles_.reserve(std::size_t(std::clamp(count, 0, main.maxParticles)));
}

void ParticleSystem::EmitNow(int count) {
    // Emissions over the limit are dropped, not held back: with 990 alive and a limit of 1000, a
    // burst of 30 adds 10.
    int room = std::max(0, main.maxParticles - particleCount());
    count = std::min(count, room);
    if (count <= 0) return;
    RandomSource& random = world().GetSystem<EffectsSystem>().random();
    for (int i = 0; i < count; ++i) particles_.push_back(NewParticle(random));
}

Particle ParticleSystem::NewParticle(RandomSource& random) const {
    vec3 position{0, 0, 0}, direction = math::kForward;
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ShapeType::Sphere:
            case ShapeType::Hemisphere: {
                vec3 p = InUnitBall(random);
                // Folding the lower half of the ball onto the upper keeps the points evenly spread
                // without another draw.
                if (shape.shapeType == ShapeType::Hemisphere) p.z = std::abs(p.z);
                position = p * shape.radius;
                direction = glm::normalize(p);
                break;
            }
            case ShapeType::Cone: {
                vec3 q = InUnitDisc(random);
                position = q * shape.radius;
                // The tilt grows with distance from the centre: at 25 degrees spread is about
                // 0.47, so a rim particle leaves at 25 degrees and one halfway out at about 13.
                // The clamp keeps the tangent finite.
                float spread = std::tan(math::Clamp(shape.angle, 0.0f, 89.0f) * math::kDeg2Rad);
                direction = glm::normalize(vec3(q.x * spread, q.y * spread, 1.0f));
                break;
            }
            case ShapeType::Box:
                position =
                    vec3(random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)) *
                    shape.boxSize;
                break;
        }
    }
    // World-space particles are converted once, at birth, so later movement of the object does not
    // carry them along.
    if (main.simulationSpace == SimulationSpace::World) {
        position = transform().TransformPoint(position);
        direction = transform().TransformDirection(direction);
    }
    Particle p;
    p.position = position;
    // The floor keeps the lifetime above zero for the division in normalizedAge. Reordering these
    // picks would change the look of a seeded run.
    p.lifetime = std::max(1e-3f, main.startLifetime.Pick(random));
    p.velocity = direction * main.startSpeed.Pick(random);
    p.startSize = main.startSize.Pick(random);
    p.startColor = main.startColor.Pick(random);
    // Sets the size and colour for age 0, since the particle can be drawn before its first Age.
    Shade(p);
    return p;
}

void ParticleSystem::Age(Particle& p, float dt, vec3 gravity) const {
    p.age += dt;
    // Velocity is updated first, so the move already includes this step's gravity.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    Shade(p);
}

void ParticleSystem::Shade(Particle& p) const {
    // Age shades a particle before expired ones are removed, so its age can exceed its lifetime
    // here. Working from the start values avoids build-up: a start size of 2 fading from 1 to 0 is
    // 1.5 at a quarter of its life.
    float t = math::Clamp01(p.normalizedAge());
    p.size = sizeOverLifetime.enabled
                 ? p.startSize * math::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, t)
                 : p.startSize;
    p.color = colorOverLifetime.enabled
                  ? MultiplyColor(p.startColor, LerpColor(colorOverLifetime.start, colorOverLifetime.end, t))
                  : p.startColor;
}

}  // namespace engine
