#pragma once
// The preference store the current world's PlayerPrefs and AppPreferences work on. It belongs to
// the world, so a fresh world starts with none; the store itself is not owned and may outlive
// the world (code that needs a store without a world, like the prefs command, uses it directly).

#include "engine/core/System.h"

namespace engine {

class PreferenceStore;

class CurrentPreferenceStore : public System {
public:
    explicit CurrentPreferenceStore(World& world) : System(world, system_order::kPlatform) {}

    PreferenceStore* store = nullptr;
};

}  // namespace engine
