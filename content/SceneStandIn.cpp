/*
 * Requests the scene held in nextScene when the component starts.
 */
#include "content/SceneStandIn.h"

#include "engine/core/World.h"

namespace Game {

void SceneStandIn::Start() {
    world().scenes().LoadScene(nextScene);
}

}  // namespace Game
