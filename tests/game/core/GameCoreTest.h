#pragma once
// A fresh preference store, world and game statics for each test of the game's core state.

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameConstants.h"
#include "game/core/SaveDataProgress.h"
#include "tests/support/TempFolder.h"

class GameCoreTest : public ::testing::Test {
protected:
    GameCoreTest() {
        engine::PreferenceStore::SetCurrent(store.get());
        Game::GameConstants::ResetStatics();
        Game::SaveDataProgress::ResetStatics();
        engine::Debug::Clear();
    }
    ~GameCoreTest() override {
        Game::GameConstants::ResetStatics();
        Game::SaveDataProgress::ResetStatics();
    }

    // Closes the store and opens the same file again, as a new app run would.
    void ReopenStore() {
        store.reset();
        store = std::make_unique<engine::PreferenceStore>(folder.path());
        engine::PreferenceStore::SetCurrent(store.get());
    }

    testing_support::TempFolder folder;
    std::unique_ptr<engine::PreferenceStore> store = std::make_unique<engine::PreferenceStore>(folder.path());
    engine::World world;
};
