/*
 * Advances the registered animators once a frame in the AfterUpdate phase, each by scaled or
 * unscaled frame time as it asks; Animator adds and removes itself in OnEnable and OnDisable.
 */
#include "engine/graphics/AnimationSystem.h"

#include "engine/core/World.h"
#include "engine/graphics/Animator.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) : System(world, system_order::kAnimation) {}

void AnimationSystem::Add(Animator& a) { animators_.Add(a); }
void AnimationSystem::Remove(Animator& a) { animators_.Remove(a); }

void AnimationSystem::AfterUpdate() {
    const TimeState& time = world().time();
    animators_.ForEach(
        [&time](Animator& a) { a.Advance(a.useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime()); });
}

}  // namespace engine
