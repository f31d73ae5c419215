#pragma once
// Swings a loose donut from side to side along x until the chain collects it, optionally turning
// it to face its way at each end of the swing.

#include "engine/core/Component.h"

namespace Game {

class PickupMovement : public engine::Component {
public:
    float t = 10;            // swing speed, units per second
    float l = 10;            // swing length: the offset runs between 0 and l
    float posX = -5;         // x of the left end of the swing
    bool m_stop = false;     // the swing is on
    bool m_rotation = false; // turn at each end (and stop for good once collected)
    float m_pingpong = 0;    // current offset
    bool done = false;       // turned at the right end and not yet back

    // Moves the pickup to its place in the swing, while the swing is on.
    void Update() override;
    // Lays the pickup across the chain, keeping its heading, and lifts it by 0.5.
    void OnAttachedToSnake();
};

}  // namespace Game
