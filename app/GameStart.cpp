#include "app/GameStart.h"

#include "content/LevelBuilder.h"
#include "content/Scenes.h"
#include "engine/core/World.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatics.h"
#include "game/startup/Data.h"

namespace app {

void StartGameplay(engine::World& world, std::shared_ptr<const Game::LevelLibrary> levels) {
    // A fresh game in a process that may have run others (tests do): the statics start as the
    // program starts them.
    Game::ResetGameStatics();
    // The boot scene's controller comes first, as it would in the boot scene, so it lives for the
    // whole run and the game finds it as the shared instance.
    Game::Data::Instance().firebaseLoaded = true;
    // The loading screen resets the per-run state just before the gameplay scene activates.
    Game::GameConstants::InitializeConstants();
    Game::RegisterGameScenes(world, std::move(levels));
    world.scenes().LoadScene(Game::SceneIndex::kGameplay);
}

}  // namespace app
