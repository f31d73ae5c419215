// Steering: the sideways clamp, the forward run, the hop over a drop gap, the start of the run on
// the first drag and the back key.

#include "engine/input/Input.h"
#include "tests/game/chain/ChainRig.h"

namespace chain_test {
namespace {

class PlayerMovementTest : public ChainRig {
protected:
    PlayerMovementTest() {
        snake->InitializeLevel();
        Game::Analytics::SetSink(&sink);
    }
    ~PlayerMovementTest() override { Game::Analytics::SetSink(nullptr); }

    // The run is under way: the steering moves the hand forward each step.
    void Running() {
        GameConstants::LevelStarted = true;
        GameConstants::IsPlayerMoving = true;
    }
    vec3 handAt() const { return hand->transform().position(); }
    std::size_t levelStarts() const { return sink.OfType("progression").size(); }

    services::FakeAnalyticsSink sink;
};

struct ClampCase {
    float x;
    float expected;
};

class SteeringClampTest : public PlayerMovementTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SteeringClampTest, TheHandStaysWithinTheTrack) {
    GameConstants::LevelStarted = true;
    hand->transform().SetPosition({GetParam().x, 0, 0});
    StepFrames(1);
    EXPECT_FLOAT_EQ(handAt().x, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sideways, SteeringClampTest,
                         ::testing::Values(ClampCase{7, 5}, ClampCase{-9, -5}, ClampCase{5, 5}, ClampCase{-5, -5},
                                           ClampCase{3.5f, 3.5f}, ClampCase{0, 0}));

TEST_F(PlayerMovementTest, AWiderLimitLetsTheHandFurther) {
    GameConstants::LevelStarted = true;
    steering->xLimit = 8;
    hand->transform().SetPosition({9, 0, 0});
    StepFrames(1);
    EXPECT_FLOAT_EQ(handAt().x, 8);
}

TEST_F(PlayerMovementTest, TheRunMovesTheHandForwardAtPlayerSpeed) {
    Running();
    steering->playerSpeed = 17;
    StepFrames(10);
    EXPECT_NEAR(handAt().z, 17 * 0.02f * 10, 1e-4f);
    EXPECT_FLOAT_EQ(handAt().y, 0);
}

TEST_F(PlayerMovementTest, TheHandRunsAlongItsOwnForward) {
    Running();
    steering->playerSpeed = 10;
    hand->transform().SetEulerAngles({0, 90, 0});  // forward is +x
    StepFrames(5);
    EXPECT_NEAR(handAt().x, 1, 1e-4f);
    EXPECT_NEAR(handAt().z, 0, 1e-4f);
}

TEST_F(PlayerMovementTest, TheHandDoesNotRunBeforeTheFirstDrag) {
    StepFrames(30);
    EXPECT_EQ(handAt(), vec3(0, 0, 0));
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    EXPECT_FALSE(GameConstants::LevelStarted);
    EXPECT_EQ(levelStarts(), 0u);
}

TEST_F(PlayerMovementTest, TheFirstSidewaysDragStartsTheRun) {
    StepFrames(2);
    // Low on the screen, clear of the HUD in the middle.
    const vec2 press{world.screen().width / 2.0f, 300};
    Input::system().PointerDown(press);
    StepFrames(1);
    Input::system().PointerMove(press + vec2(120, 0));
    StepFrames(1);

    EXPECT_GT(handAt().x, 0.0f);
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
    EXPECT_TRUE(GameConstants::LevelStarted);
    EXPECT_EQ(levelStarts(), 1u);
    const float z = handAt().z;
    StepFrames(5);
    EXPECT_GT(handAt().z, z);
}

TEST_F(PlayerMovementTest, TheRunStartsOncePerLevel) {
    hand->transform().SetPosition({1, 0, 0});
    StepFrames(1);
    ASSERT_TRUE(GameConstants::IsPlayerMoving);
    // The run stops (a fail, an ad) with the hand far from where it began.
    GameConstants::IsPlayerMoving = false;
    StepFrames(10);
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    EXPECT_EQ(levelStarts(), 1u);
}

TEST_F(PlayerMovementTest, ANewLevelSetUpLetsTheNextDragStartTheRunAgain) {
    hand->transform().SetPosition({1, 0, 0});
    StepFrames(1);
    snake->InitializeLevel();
    EXPECT_FALSE(GameConstants::LevelStarted);
    StepFrames(1);
    EXPECT_EQ(levelStarts(), 2u);
}

struct JumpCase {
    bool jump;
    float startHeight;
    float afterOneStep;
};

class JumpTest : public PlayerMovementTest, public ::testing::WithParamInterface<JumpCase> {};

// With the default jumpSpeed 5 the hand rises or falls 5 x 5 x 0.02 = 0.5 a step.
TEST_P(JumpTest, OneStepOfTheHop) {
    Running();
    steering->playerSpeed = 0;
    steering->jump = GetParam().jump;
    hand->transform().SetPosition({0, GetParam().startHeight, 0});
    StepFrames(1);
    EXPECT_NEAR(handAt().y, GetParam().afterOneStep, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Heights, JumpTest,
                         ::testing::Values(JumpCase{true, 0, 0.5f}, JumpCase{true, 3.9f, 4.4f},
                                           JumpCase{true, 4, 4}, JumpCase{true, 4.4f, 4.4f},
                                           JumpCase{false, 2, 1.5f}, JumpCase{false, 0.2f, -0.3f},
                                           JumpCase{false, 0, 0}, JumpCase{false, -0.3f, -0.3f}));

TEST_F(PlayerMovementTest, OverAGapTheHandRisesAboveFourAndHoldsThereThenComesBackDown) {
    Running();
    steering->jump = true;
    hand->transform().SetPosition({0, 3.9f, 0});
    StepFrames(1);
    const float top = handAt().y;
    EXPECT_GT(top, 4.0f);
    StepFrames(10);
    EXPECT_FLOAT_EQ(handAt().y, top);
    steering->jump = false;
    StepFrames(20);
    EXPECT_LE(handAt().y, 0.0f);
    EXPECT_GT(handAt().y, -0.5f);
}

TEST_F(PlayerMovementTest, AStoppedRunHoldsTheHandInTheAir) {
    GameConstants::LevelStarted = true;
    hand->transform().SetPosition({0, 2, 10});
    StepFrames(5);
    EXPECT_EQ(handAt(), vec3(0, 2, 10));
}

TEST_F(PlayerMovementTest, TheBackKeyOpensTheExitPanelAndSetsTheRunGoingOnceItCloses) {
    manager->ui_exitPanel->SetActive(false);
    Input::system().KeyDown(KeyCode::Escape);
    StepFrames(1);
    EXPECT_TRUE(manager->ui_exitPanel->activeSelf());
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
    // The open panel holds the game still, so the run does not begin behind it.
    StepFrames(2);
    EXPECT_EQ(handAt().z, 0.0f);
    EXPECT_FALSE(GameConstants::LevelStarted);
    // Before any drag, staying begins the run: the hand moves and that starts the level.
    manager->HideExitPanel();
    StepFrames(2);
    EXPECT_GT(handAt().z, 0.0f);
    EXPECT_TRUE(GameConstants::LevelStarted);
}

TEST_F(PlayerMovementTest, TheHandIsPutAtItsStartingPositionWhenCreated) {
    world.BeginBuild();
    GameObject& other = world.CreateGameObject("OtherHand");
    other.transform().SetPosition({3, 3, 3});
    other.AddComponent<PlayerMovement>().startingPos = {1, 0, 2};
    world.EndBuild();
    EXPECT_EQ(other.transform().position(), vec3(1, 0, 2));
}

}  // namespace
}  // namespace chain_test
