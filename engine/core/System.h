#pragma once
// A world-wide service that takes part in the frame (input, physics, tweens, UI, audio...).
// Systems are created on first use and called in the order of their `order` value.

namespace engine {

class GameObject;
class World;

class System {
public:
    explicit System(World& world, int order) : world_(world), order_(order) {}
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    World& world() const { return world_; }
    int order() const { return order_; }

    virtual void BeginFrame() {}   // before the physics steps: input arrives here
    virtual void FixedStep() {}    // after each round of FixedUpdate
    virtual void AfterUpdate() {}  // after Update, routines and timers
    virtual void LateFrame() {}    // after LateUpdate
    virtual void EndFrame() {}     // after end-of-frame routines, before destroys

private:
    World& world_;
    int order_;
};

// Orders of the engine's systems.
namespace system_order {
inline constexpr int kInput = 0;
inline constexpr int kUi = 10;
inline constexpr int kPhysics = 20;
inline constexpr int kTweens = 30;
inline constexpr int kAnimation = 40;
inline constexpr int kEffects = 50;
inline constexpr int kAudio = 60;
inline constexpr int kPlatform = 70;
}  // namespace system_order

}  // namespace engine
