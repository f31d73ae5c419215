/*
 * Settles which level folder and which ad settings file a run uses. A path from the command line
 * is returned unchecked. Otherwise the running executable's location yields an ordered list of
 * asset folders, and the first that holds the wanted entry wins. The list is rebuilt and the disk
 * looked at on every such call.
 */
#include "app/LevelFolderChoice.h"

#include <string>
#include <system_error>

namespace app {

namespace {

// Reads the link Linux keeps to the running program. On failure the path is empty, which
// ShippedAssetFolders takes as having no places relative to the executable.
std::filesystem::path RunningExecutable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

}  // namespace

std::vector<std::filesystem::path> ShippedAssetFolders(const std::filesystem::path& exe) {
    std::vector<std::filesystem::path> folders;
#ifdef GLIMMERBAKE_ASSETS_DIR
    // Goes in first, so these assets win over a copy near the executable.
    folders.push_back(std::filesystem::path(GLIMMERBAKE_ASSETS_DIR));
#endif
    // A build folder inside the tree (build/app/glimmerbake), or a copy with assets/ beside bin/.
    if (!exe.empty()) {
        const std::filesystem::path dir = exe.parent_path();
        // For /g/build/app/glimmerbake this gives /g/assets; for /g/bin/glimmerbake the next line
        // does.
        folders.push_back(dir / ".." / ".." / "assets");
        folders.push_back(dir / ".." / "assets");
        folders.push_back(dir / "assets");
    }
    return folders;
}

std::vector<std::filesystem::path> ShippedLevelFolders(const std::filesystem::path& exe) {
    std::vector<std::filesystem::path> folders = ShippedAssetFolders(exe);
    for (std::filesystem::path& f : folders) f /= "levels";
    return folders;
}

namespace {

// The first of the shipped places `relative` exists in, as `is` tells.
template <class Test>
std::filesystem::path FirstShipped(const std::filesystem::path& relative, Test is, const std::string& option) {
    std::string looked;
    for (const std::filesystem::path& folder : ShippedAssetFolders(RunningExecutable())) {
        const std::filesystem::path candidate = folder / relative;
        std::error_code ec;
        // Only the bool counts: a candidate that cannot be examined is passed over like an absent
        // one, and the search goes on.
        if (is(candidate, ec)) return candidate.lexically_normal();
        looked += (looked.empty() ? "" : ", ") + candidate.lexically_normal().string();
    }
    throw LevelFolderNotFound("no " + relative.string() + " found (looked in " + looked + "); give one with " +
                              option);
}

}  // namespace

std::filesystem::path ChooseLevelFolder(const std::optional<std::filesystem::path>& given) {
    if (given) return *given;
    return FirstShipped(
        "levels", [](const std::filesystem::path& p, std::error_code& ec) { return std::filesystem::is_directory(p, ec); },
        "--level-dir");
}

std::filesystem::path ChooseAdSettingsFile(const std::optional<std::filesystem::path>& given) {
    if (given) return *given;
    return FirstShipped(
        std::filesystem::path("config") / "ads.json",
        [](const std::filesystem::path& p, std::error_code& ec) { return std::filesystem::is_regular_file(p, ec); },
        "--ads");
}

}  // namespace app
