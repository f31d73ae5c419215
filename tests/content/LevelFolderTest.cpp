// Listing the level files of a folder: play order by number, bonus levels apart, and the refusal of
// misnamed, doubled or missing numbers. Also checks that every file shipped in assets/levels loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "content/LevelFolder.h"
#include "tests/support/TempFolder.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so every test starts with its own empty folder
// and can't see files another one made.
class LevelFolder : public testing::Test {
protected:
    // The files hold only "{}" because the listing is tested on names alone. Each stream is a
    // temporary that closes at the end of its statement, so the files are on disk before the
    // listing runs.
    void Make(const std::vector<std::string>& names) {
        for (const std::string& name : names) std::ofstream(folder_ / name) << "{}";
    }
    std::vector<std::string> Names(const std::vector<fs::path>& files) {
        std::vector<std::string> names;
        for (const fs::path& f : files) names.push_back(f.filename().string());
        return names;
    }
    // Gives the refusal as text so that a test can compare the whole message. If nothing is
    // thrown, "(accepted)" takes its place and shows up in the failed comparison; an exception of
    // another type passes through and fails the test.
    std::string ErrorOf() {
        try {
            ListLevelFiles(folder_.path());
        } catch (const LevelFileError& e) {
            return e.what();
        }
        return "(accepted)";
    }

    testing_support::TempFolder folder_;
};

TEST_F(LevelFolder, ListsByNumberWithBonusLevelsApart) {
    // Sorted as text, level_100.json would come straight after level_10.json; by number it must
    // come last. The names are given out of order, and the two others must be passed over without
    // an error.
    Make({"level_10.json", "bonus_02.json", "level_02.json", "README.md", "level_01.json", "level_09.json",
          "level_03.json", "level_04.json", "level_05.json", "level_06.json", "level_07.json",
          "level_08.json", "level_100.json", "bonus_01.json", "notes.json"});
    for (int n = 11; n < 100; ++n) Make({"level_" + std::to_string(n) + ".json"});
    // Counting this folder would make 101 levels and fail the size check below.
    fs::create_directory(folder_ / "level_101.json");  // a folder is not a level

    LevelFileList list = ListLevelFiles(folder_.path());
    ASSERT_EQ(list.levels.size(), 100u);
    EXPECT_EQ(list.levels[0].filename(), "level_01.json");
    EXPECT_EQ(list.levels[8].filename(), "level_09.json");
    EXPECT_EQ(list.levels[9].filename(), "level_10.json");
    // Level n sits at index n - 1, so 99 and 100 hold the last two places.
    EXPECT_EQ(list.levels[98].filename(), "level_99.json");
    EXPECT_EQ(list.levels[99].filename(), "level_100.json");
    EXPECT_EQ(Names(list.bonusLevels), (std::vector<std::string>{"bonus_01.json", "bonus_02.json"}));
}

TEST_F(LevelFolder, EmptyFolderHasNoLevels) {
    LevelFileList list = ListLevelFiles(folder_.path());
    EXPECT_TRUE(list.levels.empty());
    EXPECT_TRUE(list.bonusLevels.empty());
}

TEST_F(LevelFolder, GapIsRefused) {
    Make({"level_01.json", "level_03.json"});
    EXPECT_EQ(ErrorOf(), "level_03.json: comes after a gap: level_02.json is missing");
}

TEST_F(LevelFolder, BonusLevelsStartAtOne) {
    Make({"level_01.json", "bonus_02.json"});
    EXPECT_EQ(ErrorOf(), "bonus_02.json: comes after a gap: bonus_01.json is missing");
}

// Both names are well formed, since level_100.json shows that three digits are allowed. They clash
// because 01 and 001 are the same number.
TEST_F(LevelFolder, NumberGivenTwiceIsRefused) {
    Make({"level_01.json", "level_001.json"});
    EXPECT_EQ(ErrorOf(), "level_01.json: numbered like level_001.json");
}

TEST_F(LevelFolder, MisnamedLevelFilesAreRefusedNotSkipped) {
    // One digit only, number zero, a letter among the digits, and no digits at all.
    for (const std::string name : {"level_1.json", "level_00.json", "bonus_x1.json", "level_.json"}) {
        // A new folder for each name, so that a refusal can only be about that name.
        testing_support::TempFolder other;
        std::ofstream(other / name) << "{}";
        // "level_" and "bonus_" are both six characters long, so bonus_x1.json must be told to
        // look like bonus_NN.json.
        std::string prefix = name.substr(0, 6);
        try {
            ListLevelFiles(other.path());
            ADD_FAILURE() << name << " was accepted";
        } catch (const LevelFileError& e) {
            EXPECT_EQ(std::string(e.what()),
                      name + ": not a level file name: expected " + prefix + "NN.json (NN from 01)");
        }
    }
}

TEST_F(LevelFolder, MissingFolderIsRefused) {
    fs::path missing = folder_ / "nowhere";
    try {
        ListLevelFiles(missing);
        FAIL() << "a missing folder was listed";
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.file(), missing.string());
    }
}

TEST(ShippedLevels, EveryFileLoads) {
    LevelFileList list = ListLevelFiles(fs::path(GLIMMERBAKE_SOURCE_DIR) / "assets" / "levels");
    // Without this an empty listing would pass, as the loop below would have nothing to load.
    ASSERT_FALSE(list.levels.empty());
    std::vector<fs::path> all = list.levels;
    all.insert(all.end(), list.bonusLevels.begin(), list.bonusLevels.end());
    for (const fs::path& file : all) {
        // Catching inside the loop lets one run report every file that fails with a
        // LevelFileError, not just the first.
        try {
            LoadLevelFile(file);
        } catch (const LevelFileError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

}  // namespace
}  // namespace Game
