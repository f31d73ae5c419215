#pragma once
// The game's preferences: PlayerPrefs::GetInt("Coins", 100), PlayerPrefs::SetInt("Level", 2)...

#include "engine/prefs/PrefsFacade.h"

namespace engine {

class PlayerPrefs : public PrefsFacade<PrefNamespace::PlayerPrefs> {};

}  // namespace engine
