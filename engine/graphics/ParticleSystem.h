#pragma once
// A particle effect: emits particles over time and in bursts from a shape, moves them under
// gravity and retires them at the end of their lifetime. The effects system steps it after
// LateUpdate with the frame's scaled time (times simulationSpeed); the renderer only draws
// particles(), as camera-facing quads of the particle's size and colour in this renderer's
// material.
//
// Playback: Play starts a stopped system from the beginning and resumes a paused one; Stop ends
// emission and leaves the particles to live out their lifetime (or clears them); a non-looping
// system stops emitting after `duration` and stops playing once its last particle is gone.
// Activating the object restarts a playOnAwake system; deactivating stops and clears it.
//
// Randomness comes from the effects system's own stream, seeded from the world's random source,
// so a seeded run looks the same every time and effects never shift the game's random draws.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SceneList.h"

namespace engine {

struct Particle {
    vec3 position{0, 0, 0};  // in the system's simulation space
    vec3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    Color startColor;
    Color color;

    // 0 when emitted, 1 at the end of its life.
    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Renderer {
public:
    // A value picked uniformly between two constants for each particle (one constant: both equal).
    struct Range {
        Range(float v = 0) : min(v), max(v) {}
        Range(float lo, float hi) : min(lo), max(hi) {}
        float Pick(RandomSource& random) const;
        float min, max;
    };
    // A colour picked between two colours for each particle, channel by channel on one blend.
    struct ColorRange {
        ColorRange(Color c = {}) : min(c), max(c) {}
        ColorRange(Color lo, Color hi) : min(lo), max(hi) {}
        Color Pick(RandomSource& random) const;
        Color min, max;
    };

    enum class SimulationSpace { Local, World };
    enum class ShapeType { Sphere, Hemisphere, Cone, Box };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct MainModule {
        float duration = 5.0f;  // seconds of one emission cycle
        bool loop = true;
        Range startLifetime{5.0f};
        Range startSpeed{5.0f};
        Range startSize{1.0f};
        ColorRange startColor;
        float gravityModifier = 0.0f;  // times the world's gravity, 9.81 down
        float simulationSpeed = 1.0f;
        // Local: particles move with the object (positions relative to it). World: left behind.
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
    };
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 30;
        int cycles = 1;  // repeats within a cycle; 0 repeats until the cycle ends
        float interval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;
    };
    // Where particles start and which way they go, in the object's space. Sphere and Hemisphere
    // (towards +z) send them outwards from the centre; Cone from a disc of `radius` facing +z,
    // spreading by up to `angle` degrees at its edge; Box from inside `boxSize` along +z.
    // Disabled: from the object's origin along +z.
    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;
        vec3 boxSize{1, 1, 1};
    };
    // Size and colour scaled from `start` at birth to `end` at death.
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1.0f;
        float end = 0.0f;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start{1, 1, 1, 1};
        Color end{1, 1, 1, 0};
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;

    // With `withChildren`, the same for every particle system below this object too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Freezes the particles where they are until Play.
    void Pause(bool withChildren = true);
    // Removes every particle at once; playback goes on.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not (up to maxParticles).
    void Emit(int count);
    // Makes room for `count` particles (up to maxParticles) now, so that the first burst, played
    // mid-run, does not grow the list.
    void ReserveParticles(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    // Playing, or with particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds since Play, counting every cycle.
    float time() const { return float(playTime_); }

    // Maps particle positions to the world: the object's transform in local simulation space.
    glm::mat4 particleToWorldMatrix() const;

    // Runs the system for `seconds` of its own time, as a frame of that length does (the effects
    // system calls it; scaled by simulationSpeed here).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Action { Play, Stop, StopAndClear, Pause, Clear };
    void Apply(Action action, bool withChildren);
    void ApplySelf(Action action);
    void Restart();
    int DueEmissions(double from, double to);
    void EmitNow(int count);
    Particle NewParticle(RandomSource& random) const;
    void Age(Particle& p, float dt, vec3 gravity) const;
    void Shade(Particle& p) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    SceneListEntry<ParticleSystem> listed_;
    bool startPending_ = false;  // the first step after Play includes the moment 0
    double playTime_ = 0;
    double rateCarry_ = 0;  // fraction of a particle owed by the emission rate
};

}  // namespace engine
