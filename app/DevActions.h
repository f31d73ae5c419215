#pragma once
// The game's actions in the developer overlay.

#include <vector>

#include "render/DevAction.h"

namespace engine {
class World;
}

namespace app {

// Sets the level to play and reloads the gameplay scene at the end of the frame; false, changing
// nothing, when the world has no gameplay scene.
bool JumpToLevel(engine::World& world, int level);

// What the overlay offers: a jump to any level, starting from the one the player is on, and the
// live switches of the simulated ad networks (no fill, fail the next display, close the next
// rewarded ad early, pay an impression now).
std::vector<render::DevAction> DevActions();

}  // namespace app
