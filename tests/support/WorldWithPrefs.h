#pragma once
// A fresh world whose current preference store lives in a temporary folder; the store goes with
// the world, so nothing carries over to the next test.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class WorldWithPrefs : public ::testing::Test {
protected:
    WorldWithPrefs() { engine::PreferenceStore::SetCurrent(&store); }

    TempFolder folder;
    engine::PreferenceStore store{folder.path()};
    engine::World world;
};

}  // namespace testing_support
