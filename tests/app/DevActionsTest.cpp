#include "app/DevActions.h"

#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/SimulatedAdControls.h"
#include "tests/support/WorldWithPrefs.h"

namespace {

class DevActionsTest : public testing_support::WorldWithPrefs {
protected:
    void Run(const std::string& label, int number) {
        // The first action with the label is run and ends the search. Getting past the loop is a
        // failure, so a renamed action can't let a test pass without running anything.
        for (const render::DevAction& a : app::DevActions())
            if (a.label == label) return a.run(world, number);
        ADD_FAILURE() << "no action " << label;
    }
};

TEST_F(DevActionsTest, TheAdSwitchesReachTheSimulatedNetworks) {
    auto& controls = world.GetSystem<services::SimulatedAdControls>();
    int paid = 0;
    controls.payNow = [&paid] { ++paid; };
    // Here the number is the state wanted, 1 for on and 0 for off. The two "next" actions below
    // switch on even when given 0.
    Run("Ads: no fill", 1);
    EXPECT_TRUE(controls.forceNoFill);
    Run("Ads: no fill", 0);
    EXPECT_FALSE(controls.forceNoFill);
    Run("Ads: fail next display", 0);
    EXPECT_TRUE(controls.failNextDisplay);
    Run("Ads: close next rewarded early", 0);
    EXPECT_TRUE(controls.closeNextRewardedEarly);
    Run("Ads: pay now", 0);
    EXPECT_EQ(paid, 1);
    controls.payNow = nullptr;
    Run("Ads: pay now", 0);  // with no networks running: nothing to pay, nothing breaks
}

TEST_F(DevActionsTest, JumpingToALevelSetsTheLevelAndReloadsTheGameScene) {
    int builds = 0;
    world.scenes().Register(Game::SceneIndex::kGameplay, "Game", [&builds](engine::World& w) {
        ++builds;
        // The object carries the level stored at build time, so its name tells which level the
        // scene was built for.
        w.CreateGameObject("Level " + std::to_string(engine::PlayerPrefs::GetInt("Level", 0)));
    });
    world.scenes().LoadScene(Game::SceneIndex::kGameplay);
    // Loading only asks for the scene; the frame builds it.
    world.Frame(world.frameTime);
    ASSERT_EQ(builds, 1);

    ASSERT_TRUE(app::JumpToLevel(world, 5));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", 0), 5);
    world.Frame(world.frameTime);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(world.Find("Level 5"), nullptr);
    // The earlier build's object must be gone, so the scene was replaced and not added to.
    EXPECT_EQ(world.Find("Level 0"), nullptr);
}

TEST_F(DevActionsTest, JumpingWithoutAGameSceneChangesNothing) {
    engine::PlayerPrefs::SetInt("Level", 3);
    // No game scene is registered, and the jump has to find that out before it writes the level.
    EXPECT_FALSE(app::JumpToLevel(world, 9));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", 0), 3);
}

TEST_F(DevActionsTest, TheOverlaysLevelJumpStartsFromTheStoredLevelAndJumpsThere) {
    int builds = 0;
    world.scenes().Register(Game::SceneIndex::kGameplay, "Game", [&builds](engine::World&) { ++builds; });
    engine::PlayerPrefs::SetInt("Level", 7);
    const std::vector<render::DevAction> actions = app::DevActions();
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions[0].label, "Jump to level");
    // The starting value is read from the stored preference, without a world being passed in.
    EXPECT_EQ(actions[0].current(), 7);
    actions[0].run(world, 3);
    world.Frame(world.frameTime);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", 0), 3);
}

// Uses a bare world instead of the fixture, so no preference store is open. The level shown falls
// back to 1, and running the action must not build the scene even though one is registered.
TEST(DevActionsWithoutStoreTest, TheLevelJumpNeedsAPreferenceStore) {
    engine::World world;
    int builds = 0;
    world.scenes().Register(Game::SceneIndex::kGameplay, "Game", [&builds](engine::World&) { ++builds; });
    const std::vector<render::DevAction> actions = app::DevActions();
    EXPECT_EQ(actions[0].current(), 1);
    actions[0].run(world, 3);
    world.Frame(world.frameTime);
    EXPECT_EQ(builds, 0);
}

}  // namespace
