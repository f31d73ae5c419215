/*
 * Checks the game's preference keys against a store that GameCoreTest sets up for each test. The
 * first test reads a long table of accessors and compares each result with the default written
 * beside it, then makes sure that the reads stored nothing. The second writes through one accessor
 * and reads through another, or through PlayerPrefs directly, to show that the value belongs to
 * the key and not to the accessor.
 */
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "tests/game/core/GameCoreTest.h"

namespace prefs = Game::prefs;

namespace {

using Default = std::variant<int, float, std::string>;

// The variant compares the held type as well as the value, so a float 1 does not pass for an int
// 1.
struct Row {
    Default expected;
    Default read;  // what the accessor gives on a fresh store
    const char* key;
};

// Get runs while the row is being built, so the whole table is read before the first comparison.
Row R(const prefs::IntPref& p, int expected) { return {expected, p.Get(), p.key}; }
Row R(const prefs::FloatPref& p, float expected) { return {expected, p.Get(), p.key}; }
Row R(const prefs::StringPref& p, const char* expected) { return {std::string(expected), p.Get(), p.key}; }

class PrefKeysTest : public GameCoreTest {};

TEST_F(PrefKeysTest, EveryKeyReadsItsDefaultOnAFreshStore) {
    const std::vector<Row> rows = {
        R(prefs::Level, 1), R(prefs::Restart, -1), R(prefs::BonuslvlPlayed, 0), R(prefs::Coins, 100),
        R(prefs::SpeedPrice, 40), R(prefs::ScorePrice, 40), R(prefs::ShieldPrice, 40),
        R(prefs::FirstMagnet, 1), R(prefs::StoreTutorial, 0), R(prefs::CanShowTutorial, 1),
        R(prefs::ShapePriceInStore, 1), R(prefs::ShapePriceInLevelFlow, 2500),
        R(prefs::Shapes, "000000"), R(prefs::Hands, "000000"), R(prefs::SelectedShape, 0),
        R(prefs::SelectedHand, 0), R(prefs::Shape, 5), R(prefs::Hand, 5),
        R(prefs::UnlockIndexInStore, 0), R(prefs::UnlockIndexInShapeUnlock, 6),
        R(prefs::UnlockHandIndexInStore, 0), R(prefs::UnlockHandIndexInShapeUnlock, 6),
        R(prefs::UnlockingHand, 0), R(prefs::Render, 1.0f), R(prefs::SelectedBoxInNamePanel, 0),
        R(prefs::SelectedBoxInLevelSetup, 1), R(prefs::PlayerName, ""),
        R(prefs::Haptic, 1), R(prefs::Sound, 1), R(prefs::Music, 1), R(prefs::policy, 0),
        R(prefs::LevelPerAd, 1), R(prefs::MidLevelAd, 1), R(prefs::AdmobMemoryLimit, 1024),
        R(prefs::Internet_Must, 1), R(prefs::Mrec_Ad, 1), R(prefs::InGameAd, 0), R(prefs::Game_Setting, 0),
        R(prefs::Move_Camera, 0), R(prefs::ShowMaxAdsInBoot, 1), R(prefs::ShowMaxAdsInRemoteConfig, 0),
        R(prefs::Notification_Time, 24), R(prefs::Note_title, "Glimmerbake"),
        R(prefs::Note_desc, "Time to decorate your donuts"), R(prefs::Version_Number, ""),
        R(prefs::MaxAdmob_Impression, 1), R(prefs::Coin, 100),
        R(prefs::RewardDay, 0), R(prefs::LastReward, 0), R(prefs::DebugTime, 0),
    };
    for (const Row& row : rows) EXPECT_EQ(row.read, row.expected) << row.key;
    // This has to follow the reads. An accessor that wrote its default back would leave an entry
    // here.
    EXPECT_TRUE(engine::PlayerPrefs::Entries().empty()) << "reading a default stores nothing";
}

TEST_F(PrefKeysTest, KeysWithTwoReadersShareOneStoredValue) {
    // Each accessor of a shared key has its own default, 1 and 2500 here, which counts only until
    // something is stored.
    EXPECT_STREQ(prefs::ShapePriceInStore.key, prefs::ShapePriceInLevelFlow.key);
    prefs::ShapePriceInStore.Set(7);
    EXPECT_EQ(prefs::ShapePriceInLevelFlow.Get(), 7);
    prefs::UnlockIndexInStore.Set(3);
    EXPECT_EQ(prefs::UnlockIndexInShapeUnlock.Get(), 3);
    prefs::Render.Set(0.25f);
    // The fallback 1 differs from the stored 0.25, so a misspelt key would show.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("Render", 1), 0.25f);
    prefs::Note_title.Set("Hi");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Note_title", ""), "Hi");
}

}  // namespace
