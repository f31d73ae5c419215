#pragma once
// Loading and checking one level file (assets/levels/level_NN.json or bonus_NN.json). A file that is
// not a valid level is refused whole with a LevelFileError naming the file, the object and the field:
// the game does not start that level rather than play a broken one.

#include <filesystem>
#include <string>
#include <string_view>

#include "content/LevelFileError.h"
#include "content/LevelLayout.h"

namespace Game {

struct LevelFileLimits {
    static constexpr int kFormat = 1;             // the "format" every file declares
    static constexpr float kMinFloorLength = 60;  // the progress bar runs to floorLength - 55
    static constexpr float kMaxFloorLength = 5000;
    static constexpr float kFloorHalfWidth = 10;  // x from -10 to 10: the track and its sides
    static constexpr float kMaxHeight = 10;       // y from 0 to 10
    static constexpr int kDonutMaterials = 8;     // juice colours the scene supplies
    static constexpr int kShapeTemplates = 8;     // shape templates the chain is sure to have
    static constexpr int kToppings = 7;
    // Shipped levels hold under 60; every object is simulated each step, so a runaway generator's
    // file is refused rather than played at minutes per frame.
    static constexpr int kMaxObjects = 1000;
};

// Loads and checks the level file at `path`; throws LevelFileError if it cannot be read or is not valid.
LevelLayout LoadLevelFile(const std::filesystem::path& path);

// Checks and loads level text; `fileName` is the name the errors and the layout carry.
LevelLayout ParseLevelText(std::string_view text, const std::string& fileName);

}  // namespace Game
