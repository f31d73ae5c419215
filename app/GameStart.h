#pragma once
// What the boot and loading scenes do before the first level, done by the program itself until
// those scenes exist.

#include <memory>

namespace engine {
class World;
}

namespace Game {
struct LevelLibrary;
}

namespace app {

// Puts the game's statics back to their start values, marks the analytics platform usable (the
// local sink always is), puts up the ads object and asks for the ad networks 3 s from now (the
// world's ad services say which ones), resets the per-run state, registers the game's scenes over `levels` and
// loads the gameplay scene (at the end of the next frame). The analytics sink and the preference
// store must be in place in `world`.
void StartGameplay(engine::World& world, std::shared_ptr<const Game::LevelLibrary> levels);

}  // namespace app
