/*
 * Exercises the preference store on real files, both directly and through the PlayerPrefs and
 * AppPreferences facades, which work on whichever store was last made current. The fixture opens a
 * store in a temporary folder, and Reopen replaces it to show what reached the disk. Raw SQLite
 * connections and read-only stores act as outside observers of what has been committed. Further
 * groups cover batches, values of an unexpected type, and who may hold a folder at the same time.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/prefs/AppPreferences.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    // Closes the file and opens it again with a new store object, as the next run of the app does.
    void Reopen() {
        // The old store must go first. Assigning a new one directly would construct it while the
        // old one still holds the folder, and a second exclusive store is refused.
        store_.reset();
        Open();
    }
    void Open() {
        store_ = std::make_unique<PreferenceStore>(folder_.path());
        // A store stops being current when it is destroyed, so each newly opened one has to be
        // registered before the facades can be used.
        PreferenceStore::SetCurrent(store_.get());
    }

    // Members are destroyed in reverse order, so the store closes its file before the folder
    // object goes away.
    TempFolder folder_;
    World world_;
    std::unique_ptr<PreferenceStore> store_;
};

// Same bits, so NaN equals NaN and -0 differs from +0.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    // The index tells which type is held, so an int 0 and a float 0 count as different.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        // Plain == would fail for NaN against NaN and would accept -0 for +0, so both are handled
        // apart. Any two NaNs count as the same, whatever their payload.
        return std::isnan(*fa) ? std::isnan(fb) : *fa == fb && std::signbit(*fa) == std::signbit(fb);
    }
    return a == b;
}

TEST_F(PreferenceStoreTest, EveryTypeRoundTripsExactlyAndSurvivesReopening) {
    // The values sit at the edges where a conversion would lose something: a denormal, both int
    // limits, negative zero, an embedded nul. That last string is built with an explicit length of
    // 3, as the constructor would otherwise stop after the "a".
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"int zero", 0},
        {"int min", std::numeric_limits<int>::min()},
        {"int max", std::numeric_limits<int>::max()},
        {"float tenth", 0.1f},
        {"float negative zero", -0.0f},
        {"float smallest", std::numeric_limits<float>::denorm_min()},
        {"float max", std::numeric_limits<float>::max()},
        {"float infinity", -std::numeric_limits<float>::infinity()},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
        {"string empty", std::string()},
        {"string unicode", std::string("Dönüt ☕ glaze")},
        {"string with nul", std::string("a\0b", 3)},
        {"string long", std::string(200000, 'x')},
        {"string json", std::string("{\n  \"AdsRemoved\": false,\n  \"Counter\": 2\n}")},
    };
    for (const auto& [key, value] : cases) store_->Set(PrefNamespace::PlayerPrefs, key, value);
    // The first pass reads through the store that wrote the values, the second through a new one.
    // A failure only in the second points at what was stored in the file.
    for (bool reopened : {false, true}) {
        if (reopened) Reopen();
        for (const auto& [key, value] : cases) {
            const std::optional<PrefValue> got = store_->Get(PrefNamespace::PlayerPrefs, key);
            ASSERT_TRUE(got) << key << (reopened ? " after reopening" : "");
            EXPECT_TRUE(SameValue(*got, value)) << key << (reopened ? " after reopening" : "");
        }
    }
}

TEST_F(PreferenceStoreTest, FacadeReadsGiveTheCallersDefaultForAbsentKeysAndOtherTypes) {
    PlayerPrefs::SetInt("Coins", 250);
    PlayerPrefs::SetFloat("Render", 0.25f);
    PlayerPrefs::SetString("Shapes", "5");  // digits, but still a string

    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 100), 250);
    EXPECT_EQ(PlayerPrefs::GetFloat("Render", 1), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Shapes", "000000"), "5");

    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 1);
    // Asking again for the same absent key with another default shows that the first read did not
    // store its own default.
    EXPECT_EQ(PlayerPrefs::GetInt("Level", -7), -7) << "each reader's own default";
    // The stored int 250 is not converted to a float; a type mismatch gives the default just as an
    // absent key does.
    EXPECT_EQ(PlayerPrefs::GetFloat("Coins", 9.5f), 9.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Coins", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("Render", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("Render", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("Shapes", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetFloat("Shapes", 4.5f), 4.5f);

    PlayerPrefs::SetString("Coins", "many");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 100), 100) << "a write of another type replaces the type";
    EXPECT_EQ(PlayerPrefs::GetString("Coins", ""), "many");
}

TEST_F(PreferenceStoreTest, HasKeyDeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("Restart", 3);
    PlayerPrefs::SetString("LastRewardTime", "2026-12-23T01:30:00.0000000Z");
    EXPECT_TRUE(PlayerPrefs::HasKey("Restart"));
    EXPECT_FALSE(PlayerPrefs::HasKey("restart")) << "keys are case-sensitive";

    PlayerPrefs::DeleteKey("Restart");
    PlayerPrefs::DeleteKey("Restart");  // deleting an absent key is harmless
    EXPECT_FALSE(PlayerPrefs::HasKey("Restart"));
    EXPECT_EQ(PlayerPrefs::GetInt("Restart", -1), -1);
    // Unlike the facade calls above, the result of the store's DeleteKey is checked here: it tells
    // whether a key was there to remove.
    EXPECT_FALSE(store_->DeleteKey(PrefNamespace::PlayerPrefs, "Restart"));
    EXPECT_TRUE(store_->DeleteKey(PrefNamespace::PlayerPrefs, "LastRewardTime"));

    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteAll();
    // Reopening makes sure the deletion is in the file and not just in the running store.
    Reopen();
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
}

TEST_F(PreferenceStoreTest, TheTwoNamespacesAreSeparate) {
    PlayerPrefs::SetInt("IABTCF_gdprApplies", 5);
    AppPreferences::SetInt("IABTCF_gdprApplies", 1);
    AppPreferences::SetString("IABTCF_PurposeConsents", "1111111111");

    EXPECT_EQ(PlayerPrefs::GetInt("IABTCF_gdprApplies", 0), 5);
    EXPECT_EQ(AppPreferences::GetInt("IABTCF_gdprApplies", 0), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("IABTCF_PurposeConsents"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("IABTCF_gdprApplies"));
    // The two that remain are the gdprApplies and PurposeConsents entries written through
    // AppPreferences above.
    EXPECT_EQ(AppPreferences::Entries().size(), 2u) << "clearing the game's preferences keeps the device's";
}

// Each text serves as both key and value, so both ways into a statement are covered. Quotes, a
// comment marker, a parameter name and a wildcard would all change the outcome if they were pasted
// into the SQL.
TEST_F(PreferenceStoreTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
    const std::vector<std::string> texts = {
        "'); DROP TABLE player_prefs; --",
        "\" OR 1=1 --",
        "x' OR key LIKE '%",
        "?1",
        "%",
        "it's",
    };
    PlayerPrefs::SetInt("Coins", 100);
    for (const std::string& t : texts) PlayerPrefs::SetString(t, t);
    Reopen();

    for (const std::string& t : texts) EXPECT_EQ(PlayerPrefs::GetString(t, "missing"), t) << t;
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 100);
    // As a LIKE pattern this would match "Coins".
    EXPECT_FALSE(PlayerPrefs::HasKey("C%")) << "no pattern matching on keys";
    PlayerPrefs::DeleteKey("%");
    // There were seven entries, the six texts and "Coins". Removing the one named "%" leaves six,
    // which equals texts.size(); taken as a pattern it would have removed them all.
    EXPECT_EQ(PlayerPrefs::Entries().size(), texts.size()) << "only the literal key was removed";
}

TEST_F(PreferenceStoreTest, EntriesListEveryKeyWithItsTypeInKeyOrder) {
    PlayerPrefs::SetString("Shapes", "010000");
    PlayerPrefs::SetInt("Coins", 120);
    PlayerPrefs::SetFloat("Render", 0.5f);
    // Written as Shapes, Coins, Render and expected back as Coins, Render, Shapes, so insertion
    // order cannot pass by accident.
    const std::vector<PrefEntry> entries = PlayerPrefs::Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "Coins");
    EXPECT_EQ(entries[0].value, PrefValue(120));
    EXPECT_EQ(entries[1].key, "Render");
    EXPECT_EQ(entries[1].value, PrefValue(0.5f));
    EXPECT_EQ(entries[2].key, "Shapes");
    EXPECT_EQ(entries[2].value, PrefValue(std::string("010000")));
}

TEST_F(PreferenceStoreTest, AWriteIsCommittedInWriteAheadModeBeforeItReturns) {
    // A second connection sees the write at once: nothing waits in this process to be flushed.
    PreferenceStore other(folder_.path(), PreferenceStore::Access::ReadOnly);
    PlayerPrefs::SetInt("Level", 7);
    EXPECT_EQ(other.GetInt(PrefNamespace::PlayerPrefs, "Level", 1), 7);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(store_->path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    // The statement has to be finalized before the close, since sqlite3_close refuses a connection
    // that still has open statements.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, TheFacadeNeedsAnOpenStore) {
    store_.reset();
    EXPECT_FALSE(PreferenceStore::HasCurrent()) << "a closed store is no longer current";
    // Without a store the read throws instead of quietly returning the default 100, which would
    // look like a player with no saved data.
    EXPECT_THROW(PlayerPrefs::GetInt("Coins", 100), std::logic_error);
}

TEST(PreferenceStoreFolderTest, AnUnusableFolderIsAnErrorNamingThePath) {
    TempFolder folder;
    const auto file = folder / "not-a-folder";
    { std::ofstream(file) << "x"; }
    // Two ways to be unusable: the path is itself a plain file, or it lies below one and so cannot
    // be created.
    for (const auto& dataFolder : {file, file / "below"}) {
        try {
            PreferenceStore store(dataFolder);
            ADD_FAILURE() << "opened preferences in " << dataFolder;
        } catch (const PreferenceError& e) {
            EXPECT_NE(std::string(e.what()).find(dataFolder.string()), std::string::npos) << e.what();
        }
    }
}

TEST(PreferenceStoreFolderTest, AMissingFolderIsCreated) {
    TempFolder folder;
    // Neither "a" nor "b" exists yet, so more than one level has to be made.
    PreferenceStore store(folder / "a" / "b");
    store.Set(PrefNamespace::PlayerPrefs, "Level", 2);
    EXPECT_TRUE(std::filesystem::exists(folder / "a" / "b" / "prefs.db"));
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only groups the batch tests under their own name.
class PreferenceBatchTest : public PreferenceStoreTest {};

TEST_F(PreferenceBatchTest, WritesLandTogetherOnlyWhenCommitted) {
    {
        PreferenceBatch batch;
        PlayerPrefs::SetInt("Level", 8);
        PlayerPrefs::SetInt("OwedCoins", 240);
        EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 8) << "the batch reads its own writes";
        batch.Commit();
    }
    // The block above has already ended the batch, so the store is not closed underneath it.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("OwedCoins", 0), 240);
}

TEST_F(PreferenceBatchTest, AScopeLeftWithoutCommitKeepsNothing) {
    PlayerPrefs::SetInt("Level", 7);
    try {
        PreferenceBatch batch;
        PlayerPrefs::SetInt("Level", 8);
        PlayerPrefs::SetInt("OwedCoins", 240);
        // Unwinding destroys the batch without Commit, the same as leaving the scope early in any
        // other way.
        throw std::runtime_error("cut short");
    } catch (const std::runtime_error&) {
    }
    Reopen();
    // The value 7 was written before the batch began, so it must survive while the 8 from inside
    // is dropped.
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("OwedCoins"));
}

TEST_F(PreferenceBatchTest, AnAbandonedInnerBatchAbandonsTheOuterOne) {
    {
        PreferenceBatch outer;
        PlayerPrefs::SetInt("Level", 8);
        { PreferenceBatch inner; PlayerPrefs::SetInt("OwedCoins", 240); }
        // The inner batch has already ended without Commit, so this call must not save anything,
        // not even "Level", which was written directly in the outer one.
        outer.Commit();
    }
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    EXPECT_FALSE(PlayerPrefs::HasKey("OwedCoins"));
    PlayerPrefs::SetInt("Level", 9);  // the store is usable again
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 9);
}

// The batch must still be open in the file when the process dies before its end: nothing of it
// may be read by the next run.
TEST_F(PreferenceBatchTest, AnOpenBatchIsInvisibleToAnotherReader) {
    PreferenceBatch batch;
    PlayerPrefs::SetInt("Level", 8);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2((folder_.path() / "prefs.db").c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Uses the real table and column names, so a change of the schema has to be carried over here.
    // The count always yields one row, which keeps "no such key" apart from a failed query.
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM player_prefs WHERE key = 'Level'", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Zero although this process has already set the key: the other connection sees committed data
    // only.
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_finalize(st);
    sqlite3_close(other);
    batch.Commit();
}

}  // namespace

namespace {

// The type of defaultValue is the type being asked for, and reported is a part of the log line
// that must appear.
struct MistypedCase {
    const char* name;
    PrefValue stored;
    PrefValue defaultValue;
    const char* reported;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const MistypedCase& c, std::ostream* os) { *os << c.name; }

// The base fixture already derives from Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class MistypedPreferenceTest : public PreferenceStoreTest, public ::testing::WithParamInterface<MistypedCase> {};

TEST_P(MistypedPreferenceTest, IsReportedAndKeptAsideBeforeTheDefaultIsRead) {
    const MistypedCase& c = GetParam();
    store_->Set(PrefNamespace::PlayerPrefs, "Coins", c.stored);
    // Cleared after the write, so the last line checked below can only come from the read.
    Debug::Clear();

    EXPECT_TRUE(SameValue(store_->GetOfType(PrefNamespace::PlayerPrefs, "Coins", c.defaultValue), c.defaultValue));
    ASSERT_FALSE(Debug::Lines().empty());
    EXPECT_NE(Debug::Lines().back().text.find(c.reported), std::string::npos) << Debug::Lines().back().text;
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    // The old value moves to the key with ".mistyped" added. For FloatForInt the read returns 100,
    // "Coins" disappears and "Coins.mistyped" holds 5000.0f, and this is checked after reopening
    // so that the move is known to be on disk.
    const std::optional<PrefValue> kept = store_->Get(PrefNamespace::PlayerPrefs, "Coins.mistyped");
    ASSERT_TRUE(kept);
    EXPECT_TRUE(SameValue(*kept, c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    Types, MistypedPreferenceTest,
    ::testing::Values(MistypedCase{"FloatForInt", 5000.0f, 100, "\"Coins\" holds a float, not an int"},
                      MistypedCase{"TextForInt", std::string("abc"), 1, "\"Coins\" holds a text, not an int"},
                      MistypedCase{"IntForText", 3, std::string("000000"), "\"Coins\" holds an int, not a text"}));

TEST_F(PreferenceStoreTest, AValueOfTheRightTypeIsReadAsStored) {
    PlayerPrefs::SetInt("Coins", 5000);
    EXPECT_EQ(PlayerPrefs::GetOfType("Coins", 100), 5000);
    // An absent key gives the default too, but it is not a mismatch.
    EXPECT_EQ(PlayerPrefs::GetOfType("Level", 1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins.mistyped"));
}

}  // namespace

namespace {

TEST_F(PreferenceStoreTest, ASecondExclusiveStoreOnTheFolderIsRefusedNamingIt) {
    try {
        // The fixture's store_ already holds this folder, so the constructor has to throw.
        PreferenceStore second(folder_.path());
        FAIL() << "two stores hold one folder";
    } catch (const PreferenceError& e) {
        EXPECT_NE(std::string(e.what()).find(folder_.path().string() + " is in use"), std::string::npos) << e.what();
    }
    // The first store must still work after the refused attempt.
    PlayerPrefs::SetInt("Level", 4);
    PreferenceStore reader(folder_.path(), PreferenceStore::Access::ReadOnly);
    EXPECT_EQ(reader.GetInt(PrefNamespace::PlayerPrefs, "Level", 1), 4) << "reading works beside it";
    // Writing through a read-only store is a logic_error, unlike the PreferenceError thrown when a
    // store cannot be opened.
    EXPECT_THROW(reader.Set(PrefNamespace::PlayerPrefs, "Level", 5), std::logic_error);

    store_.reset();
    // The temporary is destroyed at the end of the statement, so it does not keep the folder.
    EXPECT_NO_THROW(PreferenceStore{folder_.path()}) << "free again once closed";
}

TEST(PreferenceStoreFolderTest, AReadOnlyStoreOfAnEmptyFolderFindsNothingAndCreatesNothing) {
    TempFolder folder;
    const fs::path missing = folder / "never-played";
    // The folder itself does not exist. Opening succeeds all the same and reads as empty, in
    // contrast to exclusive access, which creates missing folders.
    PreferenceStore look(missing, PreferenceStore::Access::ReadOnly);
    EXPECT_TRUE(look.Entries(PrefNamespace::PlayerPrefs).empty());
    EXPECT_FALSE(look.HasKey(PrefNamespace::PlayerPrefs, "Coins"));
    // Checked while the store is still open, after the reads have had their chance to create
    // something.
    EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
