#include <memory>
#include <vector>

#include "engine/graphics/Animator.h"
#include "game/chain/UnicornScript.h"
#include "tests/game/chain/PropsTest.h"

namespace chain_test {
namespace {

using Game::UnicornScript;

// The prop as the scene sets it up: the animator and the script on the root, the four parts
// below it; the hand's contact sets "Hit", and the hit clip calls the two events by name.
class UnicornScriptTest : public PropsTest {
protected:
    UnicornScriptTest() {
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
        script->onUnicornHit = [this](vec3 pos) { rewards.push_back(pos); };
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
    std::vector<vec3> rewards;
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
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0], stoodAt);
    EXPECT_EQ(stoodAt, vec3(3, 2, 40.5f));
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
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_FALSE(unicorn->activeSelf());
    EXPECT_FALSE(Debug::Contains("UnicornHitEvent")) << "the animator found no handler";
    EXPECT_FALSE(Debug::Contains("AnimCompletetEvent")) << "the animator found no handler";
}

TEST_F(UnicornScriptTest, WithNoRewardHandlerTheBurstStillShows) {
    script->onUnicornHit = nullptr;
    animator->SetBool("Hit", true);
    world.Step(kClipLength + 0.1f);
    EXPECT_FALSE(unicorn->activeSelf());
    EXPECT_TRUE(particle->activeSelf());
    EXPECT_FALSE(rod->activeSelf());
}

}  // namespace
}  // namespace chain_test
