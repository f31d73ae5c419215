#include "app/DevActions.h"

#include "content/Scenes.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PrefKeys.h"

namespace app {

bool JumpToLevel(engine::World& world, int level) {
    if (!world.scenes().Has(Game::SceneIndex::kGameplay)) return false;
    Game::prefs::Level.Set(level);
    world.scenes().LoadScene(Game::SceneIndex::kGameplay);
    return true;
}

std::vector<render::DevAction> DevActions() {
    render::DevAction jump;
    jump.label = "Jump to level";
    jump.numberLabel = "level";
    jump.minimum = 1;
    // Without a store (a run that keeps no preferences) the field starts at the first level.
    jump.current = [] { return engine::PreferenceStore::HasCurrent() ? Game::prefs::Level.Get() : 1; };
    jump.run = [](engine::World& world, int level) {
        if (engine::PreferenceStore::HasCurrent()) JumpToLevel(world, level);
    };
    return {jump};
}

}  // namespace app
