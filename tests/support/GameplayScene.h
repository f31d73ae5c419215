#pragma once
// The gameplay scene as the program builds it: the game's scenes registered on the level files
// shipped in assets/levels, loaded into a fresh world with a preference store in a temporary
// folder, a recording analytics sink and the game statics reset. Loading takes frames short
// enough that no physics step runs, so a test starts from the level menu just as it was set up.
// Tests find what they drive the way the game does: through the scene controller, the chain
// controller it holds, and the names and tags the game looks up.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/LevelBuilder.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/camera/orb_cameraShake.h"
#include "game/chain/ObjectPool.h"
#include "game/chain/SnakeController.h"
#include "game/core/Analytics.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "services/FakeAnalyticsSink.h"
#include "game/core/GameStatics.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class GameplayScene : public ::testing::Test {
protected:
    static constexpr float kTinyFrame = 0.001f;
    static constexpr float kFrame = 0.02f;
    // One seed for every test, so the random choices of the run are the same each time.
    static constexpr std::uint64_t kSeed = 0;

    GameplayScene() {
        engine::PreferenceStore::SetCurrent(store.get());
        Game::ResetGameStatics();
        Game::Analytics::SetSink(&sink);
        engine::Debug::Clear();
        world.frameTime = kFrame;
        Game::RegisterGameScenes(world, ShippedLevels());
    }
    ~GameplayScene() override {
        Game::ResetGameStatics();
        engine::PreferenceStore::SetCurrent(nullptr);
    }

    // The shipped levels, loaded once: they are only read.
    static std::shared_ptr<const Game::LevelLibrary> ShippedLevels() {
        static const auto library = std::make_shared<const Game::LevelLibrary>(
            Game::LoadLevelLibrary(std::string(GLIMMERBAKE_SOURCE_DIR) + "/assets/levels"));
        return library;
    }

    // Registers the scenes again on `regular` regular and `bonus` bonus levels, the shipped ones
    // over and over, for tests of what depends on how many levels there are.
    void UseLevels(int regular, int bonus) {
        const auto& shipped = *ShippedLevels();
        auto levels = std::make_shared<Game::LevelLibrary>();
        for (int i = 0; i < regular; ++i) levels->levels.push_back(shipped.levels[i % shipped.levels.size()]);
        for (int i = 0; i < bonus; ++i)
            levels->bonusLevels.push_back(shipped.bonusLevels[i % shipped.bonusLevels.size()]);
        Game::RegisterGameScenes(world, levels);
    }

    // Loads the gameplay scene and runs its first Start, before any physics step.
    void LoadGameplay() {
        world.scenes().LoadScene(Game::SceneIndex::kGameplay);
        world.Frame(kTinyFrame);  // the scene is built at the end of this frame
        world.Frame(kTinyFrame);  // its components start
    }

    // Takes the donut the level set up on the hand away, for tests that build the chain
    // themselves: the hand would take it into the chain on the first physics step.
    void RemoveStartingDonut() {
        engine::Transform& hand = Chain().transform();
        if (hand.childCount() == 0) return;
        world.Destroy(hand.GetChild(0).gameObject());
        world.Frame(kTinyFrame);
    }

    // Steps whole physics-length frames.
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }

    Game::GameManager& Manager() const { return *Game::GameManager::inst; }
    Game::SnakeController& Chain() const { return *Manager().PlayerController; }

    // The running object with this name; throws (failing the test) when there is none.
    engine::GameObject& Named(const std::string& name) {
        engine::GameObject* obj = world.Find(name);
        if (!obj) throw std::runtime_error("no running object named " + name);
        return *obj;
    }
    engine::GameObject& Tagged(const std::string& tag) {
        engine::GameObject* obj = world.FindWithTag(tag);
        if (!obj) throw std::runtime_error("no running object tagged " + tag);
        return *obj;
    }

    engine::GameObject& MainCamera() { return Tagged("MainCamera"); }
    Game::orb_cameraShake& CameraShake() { return *MainCamera().GetComponent<Game::orb_cameraShake>(); }
    // The source the sound player plays its effects on.
    engine::AudioSource& Effects() const { return *Game::SoundManager::Instance->EffectsSource; }
    Game::ObjectPool& Pool() const { return *Game::ObjectPool::SharedInstance; }

    TempFolder folder;
    std::unique_ptr<engine::PreferenceStore> store = std::make_unique<engine::PreferenceStore>(folder.path());
    services::FakeAnalyticsSink sink;
    engine::World world{kSeed};
};

}  // namespace testing_support
