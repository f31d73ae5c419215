#include <memory>
#include <vector>

#include "engine/graphics/Animator.h"
#include "game/chain/SnakeController.h"
#include "game/chain/UnicornScript.h"
#include "game/flow/GameManager.h"
#include "tests/game/chain/PropsTest.h"

namespace chain_test {
namespace {

using Game::GameManager;
using Game::SnakeController;
using Game::UnicornScript;

// The prop as the scene sets it up: the animator and the script on the root, the four parts
// below it; the hand's contact sets "Hit", and the hit clip calls the two events by name. The
// reward goes through the scene controller to the chain, whose unicorn reward copies shape
// template 7; the copies are what the tests see of it.
class UnicornScriptTest : public PropsTest {
protected:
    UnicornScriptTest() {
        GameManager::ResetStatics();
        SnakeController::ResetStatics();
        MakeSceneController();
        auto controller = std::make_shared<AnimatorController>("Unicorn");
        controller->AddBool("Hit");
        controller->AddState("Idle", 1.0f, true);
        controller->AddState("Hit", kClipLength)
            .Event(kHitAt, "UnicornHitEvent")
            .Event(kClipLength, "AnimCompletetEvent");
        controller->AddTransition("Idle", "Hit").If("Hit");

        GameObject& root = world.CreateGameObject("UnicornProp");
        root.SetTag("Unicorn_Button");
        root.transform().SetPosition({3, 0, 40});
        rod = &Part(root, "UnicornRod", {0, 1, 0});
        unicorn = &Part(root, "Unicorn", {0, 2, 0.5f});
        particle = &Part(root, "UnicornParticle", {0, 2, 0});
        particle->SetActive(false);
        stick = &Part(root, "Stick", {0, 0.5f, 0});
        animator = &root.AddComponent<Animator>(controller);
        script = &root.AddComponent<UnicornScript>();
        script->UnicornRod = rod;
        script->Unicorn = unicorn;
        script->UnicornParticle = particle;
        script->Stick = stick;
    }
    ~UnicornScriptTest() override {
        GameManager::ResetStatics();
        SnakeController::ResetStatics();
    }

    // The controller and the chain sit on an inactive object: they never wake, so no level is
    // set up, and the forwarding is all that runs.
    void MakeSceneController() {
        GameObject& holder = world.CreateGameObject("Scene");
        holder.SetActive(false);
        auto& chain = holder.AddComponent<SnakeController>();
        chain.changePrefab.resize(8);
        chain.changePrefab[7] = Template("Dounut_Unicorn", [this](GameObject& root) { rewards.push_back(root); });
        auto& controller = holder.AddComponent<GameManager>();
        controller.PlayerController = chain;
        GameManager::inst = controller;
    }

    GameObject& Part(GameObject& root, const std::string& name, vec3 local) {
        GameObject& part = world.CreateGameObject(name, &root.transform());
        part.transform().SetLocalPosition(local);
        return part;
    }

    static constexpr float kHitAt = 0.5f;
    static constexpr float kClipLength = 1.2f;

    GameObject* rod = nullptr;
    GameObject* unicorn = nullptr;
    GameObject* particle = nullptr;
    GameObject* stick = nullptr;
    Animator* animator = nullptr;
    UnicornScript* script = nullptr;
    // The donuts of the unicorn reward, in the order they were made.
    std::vector<Ref<GameObject>> rewards;
};

TEST_F(UnicornScriptTest, StandsUntouchedUntilTheHandHitsIt) {
    world.Step(3.0f);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(unicorn->activeSelf());
    EXPECT_FALSE(particle->activeSelf());
    EXPECT_TRUE(rod->activeSelf());
    EXPECT_TRUE(stick->activeSelf());
}

TEST_F(UnicornScriptTest, TheHitEventBurstsTheUnicornAndAsksOnceForTheRewardWhereItStood) {
    world.Step(0.1f);
    const vec3 stoodAt = unicorn->transform().position();
    animator->SetBool("Hit", true);
    world.Step(kHitAt - 0.1f);
    EXPECT_TRUE(rewards.empty()) << "the reward waits for the animation's event";
    world.Step(0.2f);
    EXPECT_EQ(stoodAt, vec3(3, 2, 40.5f));
    ASSERT_EQ(rewards.size(), 4u) << "one reward of four donuts";
    // The first donut drops at the first offset (-1, -0.5, -1) from where the unicorn stood.
    ASSERT_TRUE(rewards[0]);
    EXPECT_FLOAT_EQ(rewards[0]->transform().position().x, stoodAt.x - 1);
    EXPECT_FLOAT_EQ(rewards[0]->transform().position().z, stoodAt.z - 1);
    EXPECT_FALSE(unicorn->activeSelf());
    EXPECT_TRUE(particle->activeSelf());
    EXPECT_TRUE(rod->activeSelf()) << "the rod stays until the clip ends";
    EXPECT_TRUE(stick->activeSelf());
}

TEST_F(UnicornScriptTest, TheEndEventRemovesRodAndStickAndNothingRepeats) {
    animator->SetBool("Hit", true);
    world.Step(kClipLength + 0.1f);
    EXPECT_FALSE(rod->activeSelf());
    EXPECT_FALSE(stick->activeSelf());
    world.Step(5.0f);
    EXPECT_EQ(rewards.size(), 4u);
    EXPECT_FALSE(unicorn->activeSelf());
    EXPECT_FALSE(Debug::Contains("UnicornHitEvent")) << "the animator found no handler";
    EXPECT_FALSE(Debug::Contains("AnimCompletetEvent")) << "the animator found no handler";
}

TEST_F(UnicornScriptTest, WithNoSceneControllerTheBurstStillShows) {
    GameManager::ResetStatics();
    animator->SetBool("Hit", true);
    world.Step(kClipLength + 0.1f);
    EXPECT_FALSE(unicorn->activeSelf());
    EXPECT_TRUE(particle->activeSelf());
    EXPECT_FALSE(rod->activeSelf());
    EXPECT_TRUE(rewards.empty());
}

}  // namespace
}  // namespace chain_test
