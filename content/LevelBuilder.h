#pragma once
// Turning level files into level objects: the whole folder checked at once, and one level built as
// an inactive tree of its floor, its track objects and its finish area.

#include <filesystem>
#include <string>
#include <vector>

#include "content/LevelFileError.h"
#include "content/LevelLayout.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

struct LevelLibrary {
    std::vector<LevelLayout> levels;
    std::vector<LevelLayout> bonusLevels;
};

// Loads and checks every level file of `folder`; throws LevelFileError naming file, object, field.
LevelLibrary LoadLevelLibrary(const std::filesystem::path& folder);
// Builds one level object (inactive) under `parent`: its "Floor", its track objects and its finish area.
engine::GameObject& BuildLevel(const LevelLayout& layout, engine::Transform& parent, const std::string& name);

}  // namespace Game
