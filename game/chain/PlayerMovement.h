#pragma once
// Moves the hand: forward at playerSpeed while the run moves, up over a drop gap and back down,
// and keeps the drag translator's sideways steering within the track. The first movement of the
// hand away from where it was put starts the run.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Game {

class SnakeController;

class PlayerMovement : public engine::Component {
public:
    engine::Ref<SnakeController> PlayerController;
    engine::vec3 startingPos{0, 0, 0};
    float xLimit = 5;        // hand x stays within [-xLimit, xLimit]
    float playerSpeed = 20;  // forward, units per second
    float bodySpeed = 20;    // the chain's follow rate
    int steerSpeed = 1000;
    float steerSensitivity = 20;
    bool jump = false;     // over a drop gap
    float jumpSpeed = 5;   // the hand rises and falls at 5 x jumpSpeed units per second

    // Puts the hand at startingPos.
    void Awake() override;
    // Back key, sideways clamp and the start of the run.
    void Update() override;
    // Forward and vertical movement while the run moves.
    void FixedUpdate() override;
};

}  // namespace Game
