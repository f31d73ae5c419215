#pragma once
// Turns the two events of the unicorn prop's hit animation into the unicorn reward: the unicorn
// bursts and drops its donuts, then the rod and stick it stood on go away.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Game {

class UnicornScript : public engine::Component {
public:
    // Registers the two animation events by name, so the animator on this object can call them.
    UnicornScript();

    engine::Ref<engine::GameObject> UnicornRod;
    engine::Ref<engine::GameObject> Unicorn;          // the unicorn model
    engine::Ref<engine::GameObject> UnicornParticle;  // its burst effect
    engine::Ref<engine::GameObject> Stick;

    // Hides the unicorn, shows its burst and asks the scene controller for the reward at the
    // unicorn's position (no reward while there is no controller).
    void UnicornHitEvent();
    // Hides the rod and the stick.
    void AnimCompletetEvent();
};

}  // namespace Game
