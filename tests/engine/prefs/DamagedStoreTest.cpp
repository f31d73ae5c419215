/*
 * Puts damaged, healthy or misplaced files where PreferenceStore expects its database, then opens
 * the store and looks at what is left on disk. An exclusive open is expected to move a damaged
 * file aside, log it and start afresh, while a read-only open must throw and change nothing. Most
 * damage tests write bytes through WriteAll and hand the same bytes to ExpectKeptAsideAndReplaced,
 * which compares them with the file that was kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

// Binary mode matters because the results are compared byte for byte with what was written.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class DamagedStoreTest : public ::testing::Test {
protected:
    // Drops log lines of earlier tests, so that the search for an error line sees only this test's
    // output.
    void SetUp() override { Debug::Clear(); }
    fs::path file() const { return folder_ / PreferenceStore::kFileName; }

    // A real store with enough data to span many pages, closed so everything is in the main file.
    void MakeRealStore() {
        {
            // The inner scope closes the store before the caller reads or damages the file. Forty
            // values of 1000 characters make at least 40000 bytes, roughly ten pages of 4096.
            PreferenceStore store(folder_.path());
            for (int i = 0; i < 40; ++i)
                store.Set(PrefNamespace::PlayerPrefs, "key" + std::to_string(i), std::string(1000, char('a' + i % 26)));
        }
        ASSERT_FALSE(fs::exists(fs::path(file().string() + "-wal"))) << "the log is folded in on close";
    }

    // Opens the damaged file and checks it was kept byte for byte, reported, and replaced.
    void ExpectKeptAsideAndReplaced(const std::string& damagedBytes, const std::string& problem) {
        PreferenceStore store(folder_.path());
        ASSERT_TRUE(store.recovery()) << "the damage was not noticed";
        const PrefRecovery& r = *store.recovery();
        EXPECT_EQ(r.damagedFile, file());
        EXPECT_EQ(r.keptAs.parent_path(), folder_.path());
        // rfind with start position 0 can match only at the beginning, so this is a prefix test;
        // the rest of the name is left open.
        EXPECT_EQ(r.keptAs.filename().string().rfind("prefs.db.damaged-", 0), 0u) << r.keptAs;
        EXPECT_EQ(ReadAll(r.keptAs), damagedBytes) << "the damaged file must be kept exactly";
        EXPECT_NE(r.problem.find(problem), std::string::npos) << r.problem;

        bool reported = false;
        for (const LogLine& line : Debug::Lines())
            reported |= line.level == LogLevel::Error && line.text.find(file().string()) != std::string::npos &&
                        line.text.find(r.keptAs.string()) != std::string::npos;
        EXPECT_TRUE(reported) << "an error line naming both files";

        // MakeRealStore wrote key1, so finding it here would mean the old data was still in use.
        // The write and read that follow show that the replacement works.
        EXPECT_FALSE(store.HasKey(PrefNamespace::PlayerPrefs, "key1"));
        store.Set(PrefNamespace::PlayerPrefs, "Coins", 100);
        EXPECT_EQ(store.GetInt(PrefNamespace::PlayerPrefs, "Coins", 0), 100);
    }

    TempFolder folder_;
};

TEST_F(DamagedStoreTest, AFileThatIsNotADatabaseIsKeptAside) {
    // The store opened by the helper is closed when it returns, so the second pass overwrites the
    // fresh database left by the first.
    for (const std::string& garbage : {std::string("this is not a database\n"), std::string(8192, '\xA5')}) {
        SCOPED_TRACE(garbage.substr(0, 10));
        WriteAll(file(), garbage);
        ExpectKeptAsideAndReplaced(garbage, "not a database");
    }
}

TEST_F(DamagedStoreTest, ATruncatedDatabaseIsKeptAside) {
    MakeRealStore();
    const std::string whole = ReadAll(file());
    // The first half keeps the start of the file intact, so it still looks like a database and the
    // problem reported differs from that for plain garbage.
    const std::string half = whole.substr(0, whole.size() / 2);
    WriteAll(file(), half);
    ExpectKeptAsideAndReplaced(half, "malformed");
}

TEST_F(DamagedStoreTest, ADatabaseWithADamagedPageIsKeptAside) {
    MakeRealStore();
    std::string bytes = ReadAll(file());
    // Page 3 holds table data; its header becomes nonsense while the file keeps its size.
    std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 2 * 4096 + 64, '\xFF');
    WriteAll(file(), bytes);
    ExpectKeptAsideAndReplaced(bytes, "");
}

TEST_F(DamagedStoreTest, TheLogFilesGoAsideWithTheDamagedFile) {
    WriteAll(file(), "garbage");
    WriteAll(file().string() + "-wal", "log bytes");
    WriteAll(file().string() + "-shm", "index bytes");
    PreferenceStore store(folder_.path());
    ASSERT_TRUE(store.recovery());
    // The companion files keep their suffixes after the new name, so the kept database and its log
    // still belong together by name.
    const std::string keptAs = store.recovery()->keptAs.string();
    EXPECT_EQ(ReadAll(keptAs + "-wal"), "log bytes") << "the log may hold data: kept exactly";
    EXPECT_TRUE(fs::exists(keptAs + "-shm")) << "the index only mirrors the log; it goes along";
}

TEST_F(DamagedStoreTest, DamagedFilesInARowGetDistinctNames) {
    std::vector<fs::path> kept;
    // Each turn overwrites the replacement database made by the turn before, whose store closed at
    // the end of the loop body. The names must differ even for damage found in quick succession.
    for (int i = 0; i < 3; ++i) {
        WriteAll(file(), "garbage " + std::to_string(i));
        PreferenceStore store(folder_.path());
        ASSERT_TRUE(store.recovery());
        kept.push_back(store.recovery()->keptAs);
    }
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_NE(kept[1], kept[2]);
    EXPECT_NE(kept[0], kept[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadAll(kept[i]), "garbage " + std::to_string(i)) << "none overwritten";
}

TEST_F(DamagedStoreTest, AHealthyOrEmptyFileIsNotTouched) {
    {
        // Starts from an empty folder, so this covers a missing file; the second store below
        // covers a healthy one.
        PreferenceStore store(folder_.path());
        store.Set(PrefNamespace::PlayerPrefs, "Level", 4);
        EXPECT_FALSE(store.recovery());
    }
    PreferenceStore again(folder_.path());
    EXPECT_FALSE(again.recovery());
    EXPECT_EQ(again.GetInt(PrefNamespace::PlayerPrefs, "Level", 1), 4);
    // Counted while the store is open, because SQLite normally deletes the -wal and -shm files
    // when the last connection closes.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 3)
        << "prefs.db with its -wal and -shm, nothing kept aside";
}

}  // namespace

namespace {

// With read-only access the constructor itself must throw, so there is no store whose recovery()
// could be asked. The checks after the catch look at the folder instead.
TEST_F(DamagedStoreTest, AReadOnlyStoreReportsDamageAndMovesNothing) {
    WriteAll(file(), "this is not a database\n");
    try {
        PreferenceStore look(folder_.path(), PreferenceStore::Access::ReadOnly);
        FAIL() << "opened";
    } catch (const PreferenceError& e) {
        EXPECT_NE(std::string(e.what()).find(file().string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadAll(file()), "this is not a database\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_.path())) ++files;
    EXPECT_EQ(files, 1) << "nothing set aside, nothing created";
}

TEST_F(DamagedStoreTest, AFolderWhereTheFileShouldBeIsNamed) {
    fs::create_directory(file());
    for (PreferenceStore::Access access : {PreferenceStore::Access::Exclusive, PreferenceStore::Access::ReadOnly}) {
        try {
            PreferenceStore store(folder_.path(), access);
            // ADD_FAILURE does not leave the test, so the second access mode is tried even if the
            // first one opens.
            ADD_FAILURE() << "opened";
        } catch (const PreferenceError& e) {
            EXPECT_NE(std::string(e.what()).find("is a folder, not a preferences file"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
