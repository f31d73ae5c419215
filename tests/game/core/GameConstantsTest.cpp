/*
 * Checks the static settings of GameConstants through one table that gives each field's name, a
 * reader, a writer, its set-up value and its value after InitializeConstants. Fields() builds a
 * new table on each call, but the readers and writers in it refer to the live statics, so a change
 * made through one table is seen through the next. The reset tests scramble every field, run the
 * reset and compare field by field, while the last test works on the shared instance directly.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/core/GameCoreTest.h"

using Game::GameConstants;

namespace {

// One static field, read and written as a double so bools, ints and floats share one table.
struct Field {
    std::string name;
    std::function<double()> read;
    std::function<void(double)> write;
    double setUp;
    // What InitializeConstants leaves in it; nullopt = the field keeps its value.
    std::optional<double> afterReset;
};

// The two lambdas hold a reference to the field, which stays valid because the statics live as
// long as the program. Writing converts the double back to the field's own type, so 1 becomes true
// for a bool.
template <class T>
Field MakeField(std::string name, T& field, double setUp, std::optional<double> afterReset) {
    return {std::move(name), [&field] { return double(field); }, [&field](double v) { field = T(v); }, setUp,
            afterReset};
}

// The field's own name becomes the text that a failed check prints.
#define FIELD(f, setUp, afterReset) MakeField(#f, GameConstants::f, setUp, afterReset)
constexpr std::nullopt_t kKept = std::nullopt;
// The stored tuning values InitializeConstants should pick up (none of them is a default).
constexpr int kStoredLevelPerAd = 3, kStoredMidLevelAd = 0, kStoredMemoryLimit = 3072;

std::vector<Field> Fields() {
    return {
        FIELD(IsPlayerMoving, 0, kKept),
        FIELD(LevelPerAd, 1, kStoredLevelPerAd),
        FIELD(midLevelAd, 1, kStoredMidLevelAd),
        FIELD(magnetAd, 0, 0),
        FIELD(bonusLevel, 0, 0),
        FIELD(revive, 0, 0),
        FIELD(canShowAppOpen, 1, kKept),
        FIELD(isMaxInitialized, 0, 0),
        FIELD(isAdmobInitialized, 0, 0),
        FIELD(isRewardedAdReady, 0, 0),
        FIELD(isInterstitialAdReady, 0, 0),
        FIELD(memorySize, 1024, kStoredMemoryLimit),
        FIELD(magnetRecieved, 0, 0),
        FIELD(shieldRecieved, 0, 0),
        FIELD(shieldTime, 10, 10),
        FIELD(scoreToAdd, 0, 0),
        FIELD(Haptic, 0, kKept),
        FIELD(Sound, 0, kKept),
        FIELD(Music, 0, kKept),
    };
}
#undef FIELD

// A value unlike the set-up one and unlike anything InitializeConstants writes.
double Scrambled(const Field& f) { return f.setUp == 0 ? 1 : f.setUp == 1 ? 0 : f.setUp + 7; }

// A set-up value of 0 becomes 1, 1 becomes 0, and others grow by 7: a shieldTime of 10 becomes 17.
void ScrambleAll() {
    for (const Field& f : Fields()) f.write(Scrambled(f));
}

// Read while the program starts, before any test has touched a field.
const std::vector<double> kAtProcessStart = [] {
    // The test fixture resets the statics before each test, so the untouched values can be caught
    // only here.
    std::vector<double> values;
    for (const Field& f : Fields()) values.push_back(f.read());
    return values;
}();

class GameConstantsTest : public GameCoreTest {};

TEST_F(GameConstantsTest, EveryFieldStartsTheProcessAtItsSetUpValue) {
    const std::vector<Field> fields = Fields();
    // Guards the loop below, which uses one index for both lists.
    ASSERT_EQ(kAtProcessStart.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(kAtProcessStart[i], fields[i].setUp) << fields[i].name;
}

TEST_F(GameConstantsTest, ResetStaticsReturnsEveryFieldToItsSetUpValue) {
    ScrambleAll();
    GameConstants::ResetStatics();
    for (const Field& f : Fields()) EXPECT_EQ(f.read(), f.setUp) << f.name;
}

TEST_F(GameConstantsTest, InitializeConstantsResetsTheRunStateAndKeepsTheRest) {
    engine::PlayerPrefs::SetInt("LevelPerAd", kStoredLevelPerAd);
    engine::PlayerPrefs::SetInt("MidLevelAd", kStoredMidLevelAd);
    engine::PlayerPrefs::SetInt("AdmobMemoryLimit", kStoredMemoryLimit);
    ScrambleAll();
    GameConstants::InitializeConstants();
    // A field without a reset value must still hold its scrambled one: canShowAppOpen stays at 0,
    // while shieldTime goes from 17 back to 10.
    for (const Field& f : Fields()) EXPECT_EQ(f.read(), f.afterReset.value_or(Scrambled(f))) << f.name;
}

TEST_F(GameConstantsTest, InitializeConstantsOnAFreshStoreTakesTheTuningDefaults) {
    // Scrambling leaves LevelPerAd at 0 and memorySize at 1031, so the defaults below must have
    // been written by the call.
    ScrambleAll();
    GameConstants::InitializeConstants();
    EXPECT_EQ(GameConstants::LevelPerAd, 1);
    EXPECT_EQ(GameConstants::midLevelAd, 1);
    EXPECT_EQ(GameConstants::memorySize, 1024);
}

TEST_F(GameConstantsTest, InstanceIsAUsableDefaultUntilReplaced) {
    GameConstants& first = GameConstants::Instance();
    EXPECT_FALSE(first.AdsRemoved);
    EXPECT_TRUE(first.UnlockedItems.empty());
    EXPECT_EQ(first.Counter, 0);
    // Changed through the reference, so the next call to Instance() sees it only if it returns the
    // same object.
    first.Counter = 4;
    EXPECT_EQ(GameConstants::Instance().Counter, 4) << "the same instance every time";

    GameConstants loaded;
    loaded.UnlockedItems = {0, 250};
    loaded.Counter = 2;
    GameConstants::SetInstance(loaded);
    EXPECT_EQ(GameConstants::Instance().UnlockedItems, (std::vector<int>{0, 250}));
    EXPECT_EQ(GameConstants::Instance().Counter, 2);

    GameConstants::ResetStatics();
    EXPECT_EQ(GameConstants::Instance().Counter, 0) << "a reset drops the shared instance";
    EXPECT_TRUE(GameConstants::Instance().UnlockedItems.empty());
}

}  // namespace
