#include "app/AppOptions.h"

namespace app {

std::optional<std::filesystem::path> DefaultDataDir(const EnvLookup& env) {
    // The base directory rules ignore a relative XDG_DATA_HOME.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "glimmerbake";
    if (auto home = env("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".local" / "share" / "glimmerbake";
    return std::nullopt;
}

}  // namespace app
