#pragma once
// The game's scenes by build index: 2 the gameplay scene, 3 the restart loader, 4 the idle hub
// (3 and 4 for now lead straight back to a fresh gameplay scene).

#include <memory>

#include "content/LevelBuilder.h"

namespace engine {
class World;
}

namespace Game {

struct SceneIndex {
    static constexpr int kGameplay = 2, kRestartLoader = 3, kIdleHub = 4;
};

// Registers scenes 2, 3 and 4 with `world`; every gameplay copy builds its levels from `levels`.
void RegisterGameScenes(engine::World& world, std::shared_ptr<const LevelLibrary> levels);

}  // namespace Game
