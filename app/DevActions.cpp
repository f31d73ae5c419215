/*
 * Builds the list of actions for the developer overlay: the level jump first, then the switches of
 * the simulated ads. Each action carries its labels, its smallest number and a function that gets
 * the world and the number when run. The functions keep no world of their own, so the list can be
 * built before one exists.
 */
#include "app/DevActions.h"

#include "content/Scenes.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PrefKeys.h"
#include "services/SimulatedAdControls.h"

namespace app {

// The scene is checked first, so a false return leaves the stored level untouched. The level is
// set before the load is requested, and its range isn't checked here.
bool JumpToLevel(engine::World& world, int level) {
    if (!world.scenes().Has(Game::SceneIndex::kGameplay)) return false;
    Game::prefs::Level.Set(level);
    world.scenes().LoadScene(Game::SceneIndex::kGameplay);
    return true;
}

namespace {

// An action on the world's simulated ad networks; the number is `what` it sets, or unused.
render::DevAction AdAction(std::string label, std::string numberLabel,
                           std::function<void(services::SimulatedAdControls&, int)> act) {
    render::DevAction a;
    a.label = std::move(label);
    a.numberLabel = std::move(numberLabel);
    a.minimum = 0;
    a.run = [act = std::move(act)](engine::World& world, int n) {
        act(world.GetSystem<services::SimulatedAdControls>(), n);
    };
    return a;
}

// No fill stays as set until changed: 0 turns it off, any other number on. The other three ignore
// their number.
std::vector<render::DevAction> AdActions() {
    return {
        AdAction("Ads: no fill", "1 on, 0 off",
                 [](services::SimulatedAdControls& c, int n) { c.forceNoFill = n != 0; }),
        AdAction("Ads: fail next display", "-",
                 [](services::SimulatedAdControls& c, int) { c.failNextDisplay = true; }),
        AdAction("Ads: close next rewarded early", "-",
                 [](services::SimulatedAdControls& c, int) { c.closeNextRewardedEarly = true; }),
        AdAction("Ads: pay now", "-",
                 [](services::SimulatedAdControls& c, int) {
                     // The hook may be unset, and then the action does nothing.
                     if (c.payNow) c.payNow();
                 }),
    };
}

}  // namespace

std::vector<render::DevAction> DevActions() {
    render::DevAction jump;
    jump.label = "Jump to level";
    jump.numberLabel = "level";
    jump.minimum = 1;
    // Without a store (a run that keeps no preferences) the field starts at the first level.
    jump.current = [] { return engine::PreferenceStore::HasCurrent() ? Game::prefs::Level.Get() : 1; };
    // Does nothing without a store, as the jump works by writing the level preference.
    jump.run = [](engine::World& world, int level) {
        if (engine::PreferenceStore::HasCurrent()) JumpToLevel(world, level);
    };
    std::vector<render::DevAction> actions = {jump};
    for (render::DevAction& a : AdActions()) actions.push_back(std::move(a));
    return actions;
}

}  // namespace app
