/*
 * Tests how the game's data travels between the GameConstants instance in memory and the JSON text
 * under the "GameData" key. The first successful load fills the instance, or stores the defaults
 * if there is no text, and leaves a SaveDataListener in the world that saves on focus changes,
 * quit and teardown. Later loads in the same run leave the instance alone. Text that cannot be
 * read blocks saving until a load succeeds, so the stored data is not lost.
 */
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameDataJson.h"
#include "game/core/SaveDataListener.h"
#include "tests/game/core/GameCoreTest.h"

using engine::Debug;
using engine::PlayerPrefs;
using Game::GameConstants;
using Game::SaveDataProgress;

namespace {

// Two visits to a hub of three items priced 250 and 400 for the last two, the first one bought.
const std::string kTwoVisits =
    "{\n"
    "  \"AdsRemoved\": false,\n"
    "  \"UnlockedItems\": [\n"
    "    0,\n"
    "    250,\n"
    "    400\n"
    "  ],\n"
    "  \"Counter\": 2\n"
    "}";
const std::string kFreshInstall =
    "{\n  \"AdsRemoved\": false,\n  \"UnlockedItems\": [],\n  \"Counter\": 0\n}";

// The marker keeps a missing key apart from a stored empty text, which is one of the damaged
// cases.
std::string Stored() { return PlayerPrefs::GetString("GameData", "<absent>"); }

// Counts error lines only, so a test can require one report and not merely some report.
int ErrorsMentioning(const std::string& fragment) {
    int n = 0;
    for (const auto& line : Debug::Lines())
        if (line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

class SaveDataProgressTest : public GameCoreTest {
protected:
    // Leaves the hub as the example describes it.
    static void VisitHubTwice() {
        // Changes memory only. Nothing reaches the store until a save is triggered.
        GameConstants::Instance().UnlockedItems = {0, 250, 400};
        GameConstants::Instance().Counter = 2;
    }
    // A new app run on the same stored preferences.
    void Relaunch() {
        // Both statics are reset along with the store. Without that the old instance would still
        // hold the values, and a load that did nothing would look like a restore.
        ReopenStore();
        GameConstants::ResetStatics();
        SaveDataProgress::ResetStatics();
    }
};

TEST_F(SaveDataProgressTest, TheStoredTextMatchesTheSaveFormatByteForByte) {
    GameConstants data;
    data.UnlockedItems = {0, 250, 400};
    data.Counter = 2;
    // The comparison is on the exact text, so indentation, member order and line breaks all count
    // as part of the format.
    EXPECT_EQ(Game::GameDataJson::Write(data), kTwoVisits);
    EXPECT_EQ(Game::GameDataJson::Write(GameConstants()), kFreshInstall) << "an empty list is []";
}

TEST_F(SaveDataProgressTest, FirstLoadOnAFreshInstallStoresTheDefaultsAtOnce) {
    SaveDataProgress::LoadData();
    // The save comes from the load itself, as no focus change or quit has been sent yet.
    EXPECT_EQ(Stored(), kFreshInstall);
    EXPECT_TRUE(Debug::Contains("Data Saved."));
    EXPECT_FALSE(SaveDataProgress::isFirstTime);
}

TEST_F(SaveDataProgressTest, FocusChangesSaveAndANewRunRestoresExactlyThat) {
    SaveDataProgress::LoadData();
    VisitHubTwice();
    // Losing focus is enough to save. No direct call to SaveData is made here.
    world.SendApplicationFocus(false);
    EXPECT_EQ(Stored(), kTwoVisits);

    Relaunch();
    EXPECT_EQ(GameConstants::Instance().Counter, 0) << "not loaded yet in the new run";
    SaveDataProgress::LoadData();
    EXPECT_TRUE(Debug::Contains("Data Loaded."));
    EXPECT_EQ(GameConstants::Instance().UnlockedItems, (std::vector<int>{0, 250, 400}));
    EXPECT_EQ(GameConstants::Instance().Counter, 2);
    EXPECT_EQ(Stored(), kTwoVisits) << "loading does not rewrite the data";
}

TEST_F(SaveDataProgressTest, QuitAndTeardownSaveToo) {
    SaveDataProgress::LoadData();
    GameConstants::Instance().Counter = 5;
    world.SendApplicationQuit();
    EXPECT_NE(Stored().find("\"Counter\": 5"), std::string::npos);

    GameConstants::Instance().Counter = 6;
    // Ends the listener's object without a quit message. The frame that follows lets the
    // destruction take effect, and the value 6 shows that teardown saved again after the quit had
    // stored 5.
    world.Destroy(*world.Find("SaveDataProgress"));
    world.Frame(0.02f);
    EXPECT_NE(Stored().find("\"Counter\": 6"), std::string::npos);
}

TEST_F(SaveDataProgressTest, ALaterLoadInTheSameRunKeepsTheInstanceInMemory) {
    SaveDataProgress::LoadData();
    GameConstants::Instance().Counter = 3;
    // Puts a different text behind the game's back: it says 2 where memory says 3, so the next
    // checks show which side wins.
    PlayerPrefs::SetString("GameData", kTwoVisits);
    SaveDataProgress::LoadData();
    // The first load has already happened, so this one must not read the text over the progress
    // made in this run.
    EXPECT_EQ(GameConstants::Instance().Counter, 3);
    EXPECT_TRUE(GameConstants::Instance().UnlockedItems.empty());
    world.scenes().Register(4, "Idle", [](engine::World& w) { w.CreateGameObject("Hub"); });
    // Changes scene to show that the listener survives the load and that the two earlier loads did
    // not create two of them.
    world.scenes().LoadScene(4);
    world.Frame(0.02f);
    world.SendApplicationFocus(true);
    EXPECT_EQ(world.FindObjectsOfType<Game::SaveDataListener>().size(), 1u) << "kept across loads, once";
    // Gaining focus saves as well, and memory replaces the text that was set above.
    EXPECT_NE(Stored().find("\"Counter\": 3"), std::string::npos);
}

TEST_F(SaveDataProgressTest, MembersMissingFromTheTextKeepTheirDefaults) {
    // An unknown member is skipped without making the text count as damaged.
    PlayerPrefs::SetString("GameData", "{\"Counter\": 3, \"Unknown\": [1]}");
    SaveDataProgress::LoadData();
    EXPECT_FALSE(GameConstants::Instance().AdsRemoved);
    EXPECT_TRUE(GameConstants::Instance().UnlockedItems.empty());
    EXPECT_EQ(GameConstants::Instance().Counter, 3);
}

TEST_F(SaveDataProgressTest, AdsRemovedComesBackFromTheSaveData) {
    PlayerPrefs::SetString("GameData", "{\"AdsRemoved\": true}");
    SaveDataProgress::LoadData();
    EXPECT_TRUE(GameConstants::Instance().AdsRemoved);
}

struct Damage {
    const char* text;
    const char* reported;  // a fragment the error must carry
};

// GoogleTest calls this to print the parameter, so a failing case shows its text.
void PrintTo(const Damage& d, std::ostream* os) { *os << '"' << d.text << '"'; }

class DamagedSaveDataTest : public SaveDataProgressTest, public ::testing::WithParamInterface<Damage> {};

// Follows one damaged text through a whole run: the load reports it, play goes on with defaults,
// every route to a save is refused, and a later load succeeds once the text is good.
TEST_P(DamagedSaveDataTest, IsReportedKeptAndRetriedWhileTheDefaultsPlayOn) {
    const std::string damaged = GetParam().text;
    PlayerPrefs::SetString("GameData", damaged);

    SaveDataProgress::LoadData();
    EXPECT_EQ(ErrorsMentioning("\"GameData\""), 1);
    EXPECT_EQ(ErrorsMentioning(GetParam().reported), 1) << Debug::Lines().back().text;
    // The flag stays set after a failed load, which is what lets the later load try again.
    EXPECT_TRUE(SaveDataProgress::isFirstTime);
    EXPECT_EQ(GameConstants::Instance().Counter, 0);
    EXPECT_TRUE(GameConstants::Instance().UnlockedItems.empty());
    EXPECT_EQ(world.FindObjectOfType<Game::SaveDataListener>(), nullptr) << "no saves registered";

    // Nothing the hub does meanwhile may overwrite what is stored.
    VisitHubTwice();
    // These two messages would save through a listener. The direct call after them checks that
    // SaveData also refuses by itself.
    world.SendApplicationFocus(false);
    world.SendApplicationQuit();
    SaveDataProgress::SaveData();
    EXPECT_EQ(Stored(), damaged);

    // Once the text is mended, the next opening of the hub loads it.
    PlayerPrefs::SetString("GameData", kTwoVisits);
    SaveDataProgress::LoadData();
    EXPECT_FALSE(SaveDataProgress::isFirstTime);
    EXPECT_EQ(GameConstants::Instance().Counter, 2);
}

// The number cases sit just outside what fits: 4294967296 is 2 to the 32nd and would wrap to 0,
// -2147483649 is one below the smallest 32-bit int, and 1e400 is beyond the range of a double.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedSaveDataTest,
                         ::testing::Values(Damage{"{\"Counter\": 2,", "not valid JSON"},
                                           Damage{"", "not valid JSON"},
                                           Damage{"[0, 250]", "should be a JSON object"},
                                           Damage{"{\"AdsRemoved\": 1}", "AdsRemoved should be true"},
                                           Damage{"{\"UnlockedItems\": 5}", "UnlockedItems should be an"},
                                           Damage{"{\"UnlockedItems\": [0, \"x\"]}", "UnlockedItems[1]"},
                                           Damage{"{\"Counter\": 2.5}", "Counter should be a 32-bit"},
                                           Damage{"{\"Counter\": 4294967296}", "Counter should be"},
                                           Damage{"{\"Counter\": -2147483649}", "Counter should be"},
                                           Damage{"{\"Counter\": 1e400}", "number too large"},
                                           Damage{"{\"Counter\": [[[[[[[[[[[[]]]]]]]]]]]]}", "nested deeper"}));

TEST_F(SaveDataProgressTest, AWrongKindIsShownCutShort) {
    // The bad value is 20000 characters long, while the whole error line must stay under 300.
    PlayerPrefs::SetString("GameData", "{\"AdsRemoved\": \"" + std::string(20000, 'x') + "\"}");
    SaveDataProgress::LoadData();
    ASSERT_EQ(ErrorsMentioning("AdsRemoved should be true or false"), 1);
    EXPECT_LT(Debug::Lines().back().text.size(), 300u);
}

TEST_F(SaveDataProgressTest, AStoredNumberUnderTheKeyIsDamageToo) {
    // The key exists but holds an int. Treating that as a missing key would store the defaults
    // over the 7.
    PlayerPrefs::SetInt("GameData", 7);
    SaveDataProgress::LoadData();
    EXPECT_EQ(ErrorsMentioning("a number, not text"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("GameData", 0), 7);
    EXPECT_TRUE(SaveDataProgress::isFirstTime);
}

}  // namespace
