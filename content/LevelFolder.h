#pragma once
// The level files of a folder, in play order: level_01.json, level_02.json, ... and, apart,
// bonus_01.json, bonus_02.json, ... Numbers run from 01 without a gap, because the game picks a
// level by its place in the list.

#include <filesystem>
#include <vector>

#include "content/LevelFileError.h"

namespace Game {

struct LevelFileList {
    std::vector<std::filesystem::path> levels;       // level_01.json first
    std::vector<std::filesystem::path> bonusLevels;  // bonus_01.json first
};

// Lists the level files of `folder`; other files (README.md) are left out. Throws LevelFileError for
// an unreadable folder, a misnamed level file, a number given twice or a gap in the numbers.
LevelFileList ListLevelFiles(const std::filesystem::path& folder);

}  // namespace Game
