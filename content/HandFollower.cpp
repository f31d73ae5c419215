/*
 * Copies the target's world position and rotation but its local scale, and leaves the pose alone
 * without a target.
 */
#include "content/HandFollower.h"

#include "engine/core/Transform.h"

namespace Game {

void HandFollower::Start() {
    Follow();
}

void HandFollower::LateUpdate() {
    Follow();
}

void HandFollower::Follow() {
    if (!target) return;
    transform().SetPositionAndRotation(target->position(), target->rotation());
    transform().SetLocalScale(target->localScale());
}

}  // namespace Game
