#pragma once
// Where a run finds its level files and ad settings: the ones given on the command line, else
// those shipped with the game, looked for in the source tree it was built from and then beside
// the executable.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace app {

// No shipped level folder was found; the message lists where the program looked.
class LevelFolderNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The places the shipped assets may be, in the order they are tried, for an executable at `exe`.
std::vector<std::filesystem::path> ShippedAssetFolders(const std::filesystem::path& exe);
// The places the shipped levels may be, in the same order.
std::vector<std::filesystem::path> ShippedLevelFolders(const std::filesystem::path& exe);

// `given` if there is one (a missing folder is the loader's to report), else the first shipped
// folder that exists; throws LevelFolderNotFound when there is none.
std::filesystem::path ChooseLevelFolder(const std::optional<std::filesystem::path>& given);

// `given` if there is one, else the first shipped config/ads.json that exists; throws
// LevelFolderNotFound when there is none.
std::filesystem::path ChooseAdSettingsFile(const std::optional<std::filesystem::path>& given);

}  // namespace app
