#pragma once
// The game's own preference keys with the type the game reads them as, so `prefs set` can refuse a
// value the game would not read.

#include <optional>
#include <string>

namespace app {

// "int", "float" or "string" for a key the game reads; nullopt for any other key.
std::optional<std::string> GamePrefType(const std::string& key);

}  // namespace app
