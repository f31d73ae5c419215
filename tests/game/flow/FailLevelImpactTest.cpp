// The beat of a fatal hit on the real gameplay scene: the fail screen is up at the hit, its card
// comes in after a short slow-down with a burst, and whatever ends the beat (its own end, the exit
// panel's pause, a revive, a retry) leaves the game at its normal pace.

#include "engine/graphics/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameConstants.h"
#include "game/flow/FailLevelImpact.h"
#include "tests/support/GameplayScene.h"

namespace flow_test {
namespace {

using engine::vec3;
using Game::FailLevelImpact;
using Game::GameConstants;

class FailLevelImpactTest : public testing_support::GameplayScene {
protected:
    FailLevelImpactTest() { LoadGameplay(); }

    // Game seconds of the beat, in frames at its slow pace, with one frame to spare.
    static int BeatFrames() {
        return int(FailLevelImpact::kBeatSeconds / FailLevelImpact::kSlowTimeScale / kFrame) + 1;
    }

    // Starts the run towards a wall across the track just ahead and steps until the hand hits it.
    void RunIntoAWall() {
        engine::Transform& hand = Chain().transform();
        engine::GameObject& wall = world.CreateGameObject("Wall");
        wall.SetTag("Obstacle");
        wall.transform().SetPosition(hand.position() + vec3(0, 0.5f, 4));
        wall.AddComponent<engine::BoxCollider>(vec3(12, 2, 0.5f), vec3(0), true);
        hand.SetPosition(hand.position() + vec3(0.01f, 0, 0));  // the first drag
        for (int i = 0; i < 100 && !FailScreen().activeSelf(); ++i) StepFrames(1);
        ASSERT_TRUE(FailScreen().activeSelf()) << "the hand never reached the wall";
    }

    engine::GameObject& FailScreen() const { return *Manager().ui_levelFail; }
    FailLevelImpact& Impact() const { return *FailScreen().GetComponent<FailLevelImpact>(); }
    float CardScale() const { return Impact().card->transform().localScale().x; }
    float TimeScale() const { return world.time().timeScale; }

    void PressBack() {
        engine::Input::system().KeyDown(engine::KeyCode::Escape);
        StepFrames(1);
        engine::Input::system().KeyUp(engine::KeyCode::Escape);
    }
};

TEST_F(FailLevelImpactTest, TheHitGetsABeatBeforeTheFailCardComesIn) {
    const float dimAlpha = FailScreen().GetComponent<engine::Image>()->color.a;
    RunIntoAWall();
    // The fail screen itself is up at the hit; only its card waits.
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    EXPECT_EQ(TimeScale(), FailLevelImpact::kSlowTimeScale);
    EXPECT_EQ(CardScale(), 0.0f);
    const engine::ParticleSystem& burst = *Impact().burst;
    EXPECT_TRUE(burst.isPlaying());
    EXPECT_LT(glm::distance(burst.transform().position(), Chain().transform().position()), 2.0f)
        << "the burst is where the hand struck";
    EXPECT_LT(FailScreen().GetComponent<engine::Image>()->color.a, dimAlpha) << "the dim comes in over the beat";

    StepFrames(BeatFrames());
    EXPECT_EQ(TimeScale(), 1.0f) << "the game is back at its pace once the beat is over";
    EXPECT_FLOAT_EQ(FailScreen().GetComponent<engine::Image>()->color.a, dimAlpha);
    StepFrames(int(FailLevelImpact::kCardSeconds / kFrame) + 1);
    EXPECT_FLOAT_EQ(CardScale(), 1.0f) << "the card has popped in";
}

TEST_F(FailLevelImpactTest, TheExitPanelHoldsTheBeatAndStayingResumesIt) {
    RunIntoAWall();
    PressBack();
    ASSERT_TRUE(Manager().ui_exitPanel->activeSelf());
    StepFrames(4 * BeatFrames());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(CardScale(), 0.0f) << "the beat stands still with the rest of the game";

    ASSERT_TRUE(Named("button_Stay").GetComponent<engine::Button>()->Press());
    EXPECT_EQ(TimeScale(), FailLevelImpact::kSlowTimeScale) << "back into the beat where it stood";
    StepFrames(BeatFrames());
    EXPECT_EQ(TimeScale(), 1.0f);
}

struct EndCase {
    const char* name;
    bool paused;  // the exit panel is up when the beat is cut short
    void (*end)(Game::GameManager&);
};

class FailLevelImpactEndTest : public FailLevelImpactTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FailLevelImpactEndTest, ABeatCutShortLeavesTheGameAtItsPace) {
    RunIntoAWall();
    if (GetParam().paused) PressBack();
    GetParam().end(Manager());
    StepFrames(3);
    EXPECT_EQ(TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FailLevelImpactEndTest,
    ::testing::Values(EndCase{"Revive", false, [](Game::GameManager& m) { m.Revive(); }},
                      EndCase{"Retry", false, [](Game::GameManager& m) { m.Restart(); }},
                      EndCase{"RetryWhilePaused", true, [](Game::GameManager& m) { m.Restart(); }}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(FailLevelImpactTest, ARevivedRunsNextFailScreenShowsItsCardWhole) {
    RunIntoAWall();
    Manager().Revive();  // hides the fail screen in the middle of the beat
    FailScreen().SetActive(true);
    EXPECT_FLOAT_EQ(CardScale(), 1.0f);
}

}  // namespace
}  // namespace flow_test
