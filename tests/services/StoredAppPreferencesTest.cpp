/*
 * Checks that values written through StoredAppPreferences can be read from a second store on the
 * same folder, and that PlayerPrefs does not see their keys.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/StoredAppPreferences.h"
#include "tests/support/TempFolder.h"

using namespace services;

namespace {

TEST(StoredAppPreferencesTest, ConsentValuesSurviveARestartApartFromTheGamesPreferences) {
    testing_support::TempFolder folder;
    engine::World world;
    {
        engine::PreferenceStore store(folder.path());
        engine::PreferenceStore::SetCurrent(&store);
        StoredAppPreferences prefs;
        prefs.SetString("IABTCF_PurposeConsents", "1101");
        prefs.SetInt("IABTCF_gdprApplies", 1);
    }
    // The first store was destroyed with its scope, which plays the restart, so the values can
    // only come from the folder. The new store must be made current before prefs is used.
    engine::PreferenceStore store(folder.path());
    engine::PreferenceStore::SetCurrent(&store);
    StoredAppPreferences prefs;
    EXPECT_EQ(prefs.GetString("IABTCF_PurposeConsents"), "1101");
    EXPECT_EQ(prefs.GetInt("IABTCF_gdprApplies", -1), 1);
    EXPECT_EQ(prefs.GetInt("IABTCF_PurposeConsents", -1), -1) << "a string read as an int gives the default";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("IABTCF_gdprApplies"));
}

}  // namespace
