#pragma once
// The device's app preferences, where outside components such as the consent form leave their
// values ("IABTCF_PurposeConsents", "IABTCF_gdprApplies"). Kept apart from the game's PlayerPrefs.

#include "engine/prefs/PrefsFacade.h"

namespace engine {

class AppPreferences : public PrefsFacade<PrefNamespace::AppPreferences> {};

}  // namespace engine
