/*
 * Follows the one instance of a singleton class through its life: made on demand, adopted from the
 * scene, replaced after destruction and kept across scene loads. Two empty services derive from
 * the template, each passing itself as the argument, which gives each a slot of its own.
 * Destruction and scene loads take effect as frames run, so the tests step the world before they
 * look.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "game/core/GenericSingletonClass.h"

using engine::World;

namespace {

class BootService : public Game::GenericSingletonClass<BootService> {};
class OtherService : public Game::GenericSingletonClass<OtherService> {};

class GenericSingletonClassTest : public ::testing::Test {
protected:
    // The slots are static and outlive each test's world, so they are cleared before a test can
    // meet an instance from an earlier one.
    GenericSingletonClassTest() {
        BootService::ResetStatics();
        OtherService::ResetStatics();
    }
    World world;
};

TEST_F(GenericSingletonClassTest, InstanceMakesOneObjectNamedAfterTheClassAndKeepsIt) {
    BootService& made = BootService::Instance();
    EXPECT_EQ(made.gameObject().name(), "BootService");
    EXPECT_TRUE(world.IsPersistent(made.gameObject()));
    EXPECT_EQ(world.screen().sleepTimeout, engine::sleep_timeout::kNeverSleep);
    EXPECT_EQ(&BootService::Instance(), &made);
    EXPECT_EQ(world.FindObjectsOfType<BootService>().size(), 1u);
    EXPECT_EQ(OtherService::Instance().gameObject().name(), "OtherService") << "one slot per class";
}

TEST_F(GenericSingletonClassTest, InstanceAdoptsAComponentAlreadyInTheScene) {
    auto& existing = world.CreateGameObject("Services").AddComponent<BootService>();
    // With the slot empty, Instance() can find the component only by searching the scene.
    BootService::ResetStatics();  // as if the slot had never been filled
    EXPECT_EQ(&BootService::Instance(), &existing);
    EXPECT_EQ(world.FindObjectsOfType<BootService>().size(), 1u);
}

TEST_F(GenericSingletonClassTest, ADestroyedInstanceIsReplaced) {
    engine::Ref<BootService> first(BootService::Instance());
    world.Destroy(first->gameObject());
    // The object goes during this frame, which empties the Ref and makes the next Instance() call
    // build a new one.
    world.Frame(0.02f);
    ASSERT_FALSE(first);
    BootService& second = BootService::Instance();
    EXPECT_NE(world.Find("BootService"), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<BootService>().size(), 1u);
    EXPECT_EQ(&BootService::Instance(), &second);
}

TEST_F(GenericSingletonClassTest, ReloadingTheBootSceneKeepsTheFirstInstanceAndDropsTheCopy) {
    // The object is called "Data", not "BootService", so the name check below tells the scene's
    // own component from one made on demand.
    world.scenes().Register(0, "Boot",
                            [](World& w) { w.CreateGameObject("Data").AddComponent<BootService>(); });
    world.scenes().Register(2, "Gameplay", [](World& w) { w.CreateGameObject("Level"); });
    world.scenes().LoadScene(0);
    world.Frame(0.02f);
    engine::Ref<BootService> first(BootService::Instance());
    ASSERT_TRUE(first);
    ASSERT_EQ(first->gameObject().name(), "Data");

    world.scenes().LoadScene(2);
    world.Frame(0.02f);
    EXPECT_TRUE(first) << "kept across a scene load";
    EXPECT_NE(world.Find("Level"), nullptr);

    // Builds the boot scene a second time, so for a moment there are two services, and the newer
    // one must give way.
    world.scenes().LoadScene(0);
    world.Frame(0.02f);
    world.Frame(0.02f);  // the copy's object goes at the end of the frame after it woke
    EXPECT_TRUE(first);
    EXPECT_EQ(world.FindObjectsOfType<BootService>().size(), 1u);
    EXPECT_EQ(&BootService::Instance(), first.get());
    EXPECT_EQ(world.objects().size(), 1u) << "the copy's object is gone";
}

}  // namespace
