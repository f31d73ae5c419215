#pragma once
// A fresh world, preference store and game statics, with the game's scenes registered on the
// level files shipped in assets/levels. Frames are short enough that loading a scene and running
// its first Start take no physics step, so a test can look at the level as it was set up.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/LevelBuilder.h"
#include "content/Scenes.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/chain/ObjectPool.h"
#include "game/chain/SnakeController.h"
#include "game/core/Analytics.h"
#include "game/core/GameConstants.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelReport.h"
#include "game/flow/SoundManager.h"
#include "game/startup/Data.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TempFolder.h"

namespace content_test {

class GameplaySceneFixture : public ::testing::Test {
protected:
    GameplaySceneFixture() {
        engine::PreferenceStore::SetCurrent(store.get());
        ResetStatics();
        engine::Debug::Clear();
        RegisterGameScenes(world, Library());
    }
    ~GameplaySceneFixture() override {
        ResetStatics();
        engine::PreferenceStore::SetCurrent(nullptr);
    }

    static void ResetStatics() { testing_support::ResetGameStatics(); }

    // The shipped levels, loaded once: they are only read.
    static std::shared_ptr<const Game::LevelLibrary> Library() {
        static const auto library = std::make_shared<const Game::LevelLibrary>(
            Game::LoadLevelLibrary(std::string(GLIMMERBAKE_SOURCE_DIR) + "/assets/levels"));
        return library;
    }

    // Loads the gameplay scene and runs its first Start, before any physics step.
    void LoadGameplay() {
        world.scenes().LoadScene(Game::SceneIndex::kGameplay);
        world.Frame(kTinyFrame);  // the scene is built at the end of this frame
        world.Frame(kTinyFrame);  // its components start
    }

    // Steps whole physics-length frames.
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }

    // The running object with this name; fails the test when there is none.
    engine::GameObject& Named(const std::string& name) {
        engine::GameObject* obj = world.Find(name);
        if (!obj) throw std::runtime_error("no running object named " + name);
        return *obj;
    }

    Game::GameManager& Manager() { return *Game::GameManager::inst; }
    Game::SnakeController& Chain() { return *Manager().PlayerController; }

    static constexpr float kTinyFrame = 0.001f;
    static constexpr float kFrame = 0.02f;

    testing_support::TempFolder folder;
    std::unique_ptr<engine::PreferenceStore> store = std::make_unique<engine::PreferenceStore>(folder.path());
    engine::World world;
};

}  // namespace content_test
