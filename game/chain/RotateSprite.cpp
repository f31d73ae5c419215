/*
 * Scales each frame's turn by frame time, keeping the spin independent of frame rate.
 */
#include "game/chain/RotateSprite.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game {

void RotateSprite::Update() {
    transform().Rotate(engine::math::kForward * speed * engine::Time::deltaTime());
}

}  // namespace Game
