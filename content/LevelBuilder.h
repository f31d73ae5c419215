#pragma once
// Turning level files into level objects: the whole folder checked at once, and one level built as
// an inactive object that gets its floor, track objects and finish area when first switched on.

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
// Builds one level object (inactive) under `parent`; the first time it is switched on it gets its
// "Floor", its track objects and its finish area, in that order.
engine::GameObject& BuildLevel(const LevelLayout& layout, engine::Transform& parent, const std::string& name);

}  // namespace Game
