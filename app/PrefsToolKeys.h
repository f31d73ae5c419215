#pragma once
// The game's own preference keys with the type the game reads them as and the defaults its
// readers pass, so `prefs set` can refuse a value the game would not read and `prefs get` can say
// what the game reads for a key not stored.

#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace app {

// "int", "float" or "string" for a key the game reads; nullopt for any other key.
std::optional<std::string> GamePrefType(const std::string& key);

// What the game reads for the key while it is not stored: one value for most keys, more where
// readers pass different defaults ("ShapePrice"), none for a key without a fixed default (the ad
// units, "GameData") or one the game does not read.
std::vector<engine::PrefValue> GamePrefDefaults(const std::string& key);

}  // namespace app
