/*
 * Ties each scene index to a function that fills a world, with one shared builder for the two
 * scenes that lead back to gameplay.
 */
#include "content/Scenes.h"

#include <string>

#include "content/GameplayScene.h"
#include "content/SceneStandIn.h"
#include "engine/core/World.h"

namespace Game {

namespace {

void BuildStandIn(engine::World& world, const std::string& name) {
    world.CreateGameObject(name).AddComponent<SceneStandIn>().nextScene = SceneIndex::kGameplay;
}

}  // namespace

void RegisterGameScenes(engine::World& world, std::shared_ptr<const LevelLibrary> levels) {
    auto& scenes = world.scenes();
    // The lambda keeps its own shared_ptr, so the level library lives as long as this builder
    // does.
    scenes.Register(SceneIndex::kGameplay, "Gameplay", [levels](engine::World& w) { BuildGameplayScene(w, *levels); });
    scenes.Register(SceneIndex::kRestartLoader, "RestartLoader",
                    [](engine::World& w) { BuildStandIn(w, "RestartLoader"); });
    scenes.Register(SceneIndex::kIdleHub, "IdleHub", [](engine::World& w) { BuildStandIn(w, "IdleHub"); });
}

}  // namespace Game
