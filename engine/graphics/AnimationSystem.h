#pragma once
// Steps every enabled Animator after Update, routines and timers (see Animator.h).

#include "engine/core/System.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

class Animator;

class AnimationSystem : public System {
public:
    explicit AnimationSystem(World& world);

    void Add(Animator& a);
    void Remove(Animator& a);

    void AfterUpdate() override;

private:
    ComponentRegistry<Animator> animators_;
};

}  // namespace engine
