#pragma once
// Turns the two events of the unicorn prop's hit animation into the unicorn reward: the unicorn
// bursts and drops its donuts, then the rod and stick it stood on go away.

#include <functional>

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

    // Asks for the reward at the unicorn's world position (the scene routes it to
    // GameManager.UnicornHit); does nothing while empty.
    std::function<void(engine::vec3)> onUnicornHit;

    // Hides the unicorn, shows its burst and asks for the reward at the unicorn's position.
    void UnicornHitEvent();
    // Hides the rod and the stick.
    void AnimCompletetEvent();
};

}  // namespace Game
