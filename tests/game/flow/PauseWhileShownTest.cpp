// The exit panel over a run: time and steering stand still while it asks, and staying picks the
// run up exactly where it stood.

#include <vector>

#include "engine/input/DragTranslator.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/GameConstants.h"
#include "tests/support/GameplayScene.h"

namespace flow_test {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::vec2;
using engine::vec3;
using Game::GameConstants;

class PauseWhileShownTest : public testing_support::GameplayScene {
protected:
    PauseWhileShownTest() { LoadGameplay(); }

    // Low on the screen, clear of the level menu's buttons.
    vec2 DragStart() const { return {world.screen().width / 2.0f, 300}; }

    // The first drag starts the run; the finger stays down.
    void StartRunHoldingTheFinger() {
        Input::system().PointerDown(DragStart());
        StepFrames(1);
        Input::system().PointerMove(DragStart() + vec2(40, 0));
        StepFrames(1);
        ASSERT_TRUE(GameConstants::LevelStarted);
    }

    void PressBack() {
        Input::system().KeyDown(KeyCode::Escape);
        StepFrames(1);
        Input::system().KeyUp(KeyCode::Escape);
    }

    void Stay() { ASSERT_TRUE(Named("button_Stay").GetComponent<engine::Button>()->Press()); }

    engine::GameObject& Hand() const { return Chain().gameObject(); }
    vec3 HandAt() const { return Hand().transform().position(); }

    // Where everything that moves in a run stands: the hand, the chain and the camera.
    std::vector<vec3> RunPose() {
        std::vector<vec3> pose{HandAt(), MainCamera().transform().position()};
        engine::Transform& chain = Chain().m_BodyParts->transform();
        for (int i = 0; i < chain.childCount(); ++i) pose.push_back(chain.GetChild(i).position());
        return pose;
    }
};

TEST_F(PauseWhileShownTest, TheRunStandsStillWhileThePanelAsksAndStayingGoesOnFromThere) {
    StartRunHoldingTheFinger();
    StepFrames(40);
    PressBack();
    ASSERT_TRUE(Manager().ui_exitPanel->activeSelf());
    const std::vector<vec3> paused = RunPose();
    const double clock = world.time().timeAsDouble();

    // The finger that was steering keeps dragging while the panel is up.
    for (int i = 1; i <= 60; ++i) {
        Input::system().PointerMove(DragStart() + vec2(40.0f + 6.0f * float(i), 0));
        StepFrames(1);
    }
    EXPECT_EQ(RunPose(), paused) << "nothing of the run moves behind the panel";
    EXPECT_EQ(world.time().timeAsDouble(), clock) << "the game's clock stands";
    EXPECT_TRUE(GameConstants::IsPlayerMoving);

    Stay();
    EXPECT_FALSE(Manager().ui_exitPanel->activeSelf());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    StepFrames(1);
    const vec3 hand = HandAt();
    EXPECT_EQ(hand.x, paused[0].x) << "the drag made during the pause is not caught up";
    EXPECT_GT(hand.z, paused[0].z);
    EXPECT_LT(hand.z, paused[0].z + 1.0f) << "one frame's run from where it stood, no jump";
    EXPECT_TRUE(Hand().GetComponent<engine::DragTranslator>()->enabled()) << "the drag steers again";
}

TEST_F(PauseWhileShownTest, AtTheLevelMenuThePanelKeepsTheMenuAndStayingBeginsTheRun) {
    PressBack();
    StepFrames(100);
    EXPECT_FALSE(GameConstants::LevelStarted);
    EXPECT_TRUE(Manager().ui_swipe->activeSelf()) << "the swipe hint of the level menu stays";
    Stay();
    StepFrames(2);
    EXPECT_TRUE(GameConstants::LevelStarted);
    EXPECT_FALSE(Manager().ui_swipe->activeSelf());
}

TEST_F(PauseWhileShownTest, AStoppedSteeringIsNotSwitchedOnByStaying) {
    // The steering was off before the panel opened (as after a fatal hit): it stays off.
    engine::DragTranslator& drag = *Hand().GetComponent<engine::DragTranslator>();
    drag.SetEnabled(false);
    PressBack();
    Stay();
    EXPECT_FALSE(drag.enabled());
}

TEST_F(PauseWhileShownTest, StayingGivesBackTheTimeScaleThePanelFound) {
    world.time().timeScale = 0.5f;
    PressBack();
    EXPECT_EQ(world.time().timeScale, 0.0f);
    Stay();
    EXPECT_EQ(world.time().timeScale, 0.5f);
}

}  // namespace
}  // namespace flow_test
