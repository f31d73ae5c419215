/*
 * Tests deriving from the fixture run with their own preference store set as the current one,
 * backed by a temporary folder, while the free helpers assemble placed objects into a layout held
 * in memory.
 */
#pragma once
// A fresh world, preference store and game statics for building track objects and levels, and a
// small way to write a layout in a test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/LevelLayout.h"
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
#include "game/core/GameStatics.h"
#include "tests/support/TempFolder.h"

namespace track_test {

using Game::ResetGameStatics;

class TrackWorld : public ::testing::Test {
protected:
    // Members are built before this body runs, so the store already exists when it is made
    // current.
    TrackWorld() {
        engine::PreferenceStore::SetCurrent(store.get());
        ResetGameStatics();
        engine::Debug::Clear();
    }
    ~TrackWorld() override {
        // Runs before the members are destroyed, so the statics are reset while the store is still
        // current, and the current pointer is cleared before its store goes away.
        ResetGameStatics();
        engine::PreferenceStore::SetCurrent(nullptr);
    }

    // Order matters: the store's initializer reads folder.path(), so the folder must be declared
    // first, and it then outlives the store.
    testing_support::TempFolder folder;
    std::unique_ptr<engine::PreferenceStore> store = std::make_unique<engine::PreferenceStore>(folder.path());
    engine::World world;
};

inline Game::PlacedObject Placed(Game::ObjectKind kind, float x, float z, Game::ObjectSettings settings = {}) {
    Game::PlacedObject o;
    o.kind = kind;
    o.position = {x, 0, z};
    o.settings = std::move(settings);
    return o;
}

inline Game::LevelLayout Layout(std::vector<Game::PlacedObject> objects, float floorLength = 300) {
    Game::LevelLayout layout;
    layout.file = "test.json";
    layout.floorLength = floorLength;
    layout.objects = std::move(objects);
    return layout;
}

inline const std::string& LevelsFolder() {
    static const std::string folder = std::string(GLIMMERBAKE_SOURCE_DIR) + "/assets/levels";
    return folder;
}

}  // namespace track_test
