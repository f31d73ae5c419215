/*
 * Checks which folder the levels are loaded from: a given path unchanged, otherwise one found
 * among the shipped candidates.
 */
#include <gtest/gtest.h>

#include "app/LevelFolderChoice.h"

using namespace app;

namespace {

TEST(LevelFolderChoiceTest, AGivenFolderIsTakenAsItIs) {
    EXPECT_EQ(ChooseLevelFolder(std::filesystem::path("/no/such/levels")), "/no/such/levels")
        << "a missing folder is for the loader to report, with its own message";
}

TEST(LevelFolderChoiceTest, TheSourceTreeComesFirstThenPlacesBesideTheExecutable) {
    const auto folders = ShippedLevelFolders("/opt/gb/build/app/glimmerbake");
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_EQ(folders[0], std::filesystem::path(GLIMMERBAKE_SOURCE_DIR) / "assets" / "levels");
    // The candidates beside the executable go from two folders above its own down to its own.
    // Normalizing works on the text alone, so these made-up paths need not exist.
    EXPECT_EQ(folders[1].lexically_normal(), "/opt/gb/assets/levels");
    EXPECT_EQ(folders[2].lexically_normal(), "/opt/gb/build/assets/levels");
    EXPECT_EQ(folders[3].lexically_normal(), "/opt/gb/build/app/assets/levels");
}

TEST(LevelFolderChoiceTest, WithoutAGivenFolderTheShippedOneIsFound) {
    EXPECT_TRUE(std::filesystem::is_directory(ChooseLevelFolder(std::nullopt)));
}

}  // namespace
