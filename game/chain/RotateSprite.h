#pragma once
// Spins a flat decoration about its forward axis.

#include "engine/core/Component.h"

namespace Game {

class RotateSprite : public engine::Component {
public:
    float speed = 50;  // degrees per second

    // Turns about the local forward axis by speed x frame time.
    void Update() override;
};

}  // namespace Game
