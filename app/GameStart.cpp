#include "app/GameStart.h"

#include "content/LevelBuilder.h"
#include "content/Scenes.h"
#include "engine/core/World.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/MaxAdsManager.h"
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
    Game::Data& data = Game::Data::Instance();
    data.firebaseLoaded = true;
    // The boot scene's ads object: both managers, kept for the whole run.
    engine::GameObject& ads = world.CreateGameObject("AdsManager");
    ads.AddComponent<Game::MaxAdsManager>();
    ads.AddComponent<Game::AdmobAdsManager>();
    data.AdsManager = &ads;
    data.Invoke("StartLoadingSDKS", 3.0f);
    // The loading screen resets the per-run state just before the gameplay scene activates.
    Game::GameConstants::InitializeConstants();
    Game::RegisterGameScenes(world, std::move(levels));
    world.scenes().LoadScene(Game::SceneIndex::kGameplay);
}

}  // namespace app
