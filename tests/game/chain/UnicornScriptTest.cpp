#include <set>
#include <vector>

#include "content/TrackAnimations.h"
#include "engine/core/Debug.h"
#include "engine/graphics/Animator.h"
#include "game/chain/UnicornScript.h"
#include "game/flow/GameManager.h"
#include "tests/support/GameplayScene.h"

namespace chain_test {
namespace {

using namespace engine;
using Game::GameManager;
using Game::UnicornScript;
using Game::UnicornTiming;

// The unicorn prop of the first level in the gameplay scene: the hand's contact sets "Hit", and
// the hit clip calls the two events by name. The reward goes through the scene controller to
// the chain, whose unicorn reward drops new loose donuts; those are what the tests see of it.
class UnicornScriptTest : public testing_support::GameplayScene {
protected:
    static constexpr float kHitAt = UnicornTiming::kHitEvent;
    static constexpr float kClipLength = UnicornTiming::kClip;

    UnicornScriptTest() {
        LoadGameplay();
        GameObject& prop = Tagged("Unicorn_Button");
        animator = prop.GetComponent<Animator>();
        script = prop.GetComponent<UnicornScript>();
        rod = script->UnicornRod.get();
        unicorn = script->Unicorn.get();
        particle = script->UnicornParticle.get();
        stick = script->Stick.get();
        for (GameObject* donut : world.FindGameObjectsWithTag("Coin")) before.insert(donut);
    }

    // The loose donuts made since the test began, in the order they were made.
    std::vector<GameObject*> Rewards() const {
        std::vector<GameObject*> made;
        for (GameObject* donut : world.FindGameObjectsWithTag("Coin"))
            if (!before.count(donut)) made.push_back(donut);
        return made;
    }

    GameObject* rod = nullptr;
    GameObject* unicorn = nullptr;
    GameObject* particle = nullptr;
    GameObject* stick = nullptr;
    Animator* animator = nullptr;
    UnicornScript* script = nullptr;
    std::set<GameObject*> before;
};

TEST_F(UnicornScriptTest, StandsUntouchedUntilTheHandHitsIt) {
    world.Step(3.0f);
    EXPECT_TRUE(Rewards().empty());
    EXPECT_TRUE(unicorn->activeSelf());
    EXPECT_FALSE(particle->activeSelf());
    EXPECT_TRUE(rod->activeSelf());
    EXPECT_TRUE(stick->activeSelf());
}

TEST_F(UnicornScriptTest, TheHitEventBurstsTheUnicornAndAsksOnceForTheRewardWhereItStood) {
    world.Step(0.1f);
    const vec3 stoodAt = unicorn->transform().position();
    animator->SetBool("Hit", true);
    world.Step(kHitAt - 0.05f);
    EXPECT_TRUE(Rewards().empty()) << "the reward waits for the animation's event";
    world.Step(0.1f);
    const std::vector<GameObject*> rewards = Rewards();
    ASSERT_EQ(rewards.size(), 4u) << "one reward of four donuts";
    // The first donut drops at the first offset (-1, -0.5, -1) from where the unicorn stood.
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
    EXPECT_EQ(Rewards().size(), 4u);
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
    EXPECT_TRUE(Rewards().empty());
}

}  // namespace
}  // namespace chain_test
