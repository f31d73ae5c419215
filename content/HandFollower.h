#pragma once
// Keeps an object on the hand's pose (position, rotation and scale) after every frame's movement.
// The hand's looks and its floating cash label ride on it, so the hand object itself has no
// children of its own and its child 0 is always the starting donut.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Game {

class HandFollower : public engine::Component {
public:
    engine::Ref<engine::Transform> target;  // the hand

    // Takes the hand's pose at once, so the first frame already shows the hand in place.
    void Start() override;
    // Takes the hand's pose after it has moved this frame.
    void LateUpdate() override;

private:
    void Follow();
};

}  // namespace Game
