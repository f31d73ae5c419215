#include "app/LevelFolderChoice.h"

#include <string>
#include <system_error>

namespace app {

namespace {

std::filesystem::path RunningExecutable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

}  // namespace

std::vector<std::filesystem::path> ShippedLevelFolders(const std::filesystem::path& exe) {
    std::vector<std::filesystem::path> folders;
#ifdef GLIMMERBAKE_ASSETS_DIR
    folders.push_back(std::filesystem::path(GLIMMERBAKE_ASSETS_DIR) / "levels");
#endif
    // A build folder inside the tree (build/app/glimmerbake), or a copy with assets/ beside bin/.
    if (!exe.empty()) {
        const std::filesystem::path dir = exe.parent_path();
        folders.push_back(dir / ".." / ".." / "assets" / "levels");
        folders.push_back(dir / ".." / "assets" / "levels");
        folders.push_back(dir / "assets" / "levels");
    }
    return folders;
}

std::filesystem::path ChooseLevelFolder(const std::optional<std::filesystem::path>& given) {
    if (given) return *given;
    std::string looked;
    for (const std::filesystem::path& folder : ShippedLevelFolders(RunningExecutable())) {
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec)) return folder.lexically_normal();
        looked += (looked.empty() ? "" : ", ") + folder.lexically_normal().string();
    }
    throw LevelFolderNotFound("no level folder found (looked in " + looked + "); give one with --level-dir");
}

}  // namespace app
