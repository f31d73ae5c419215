// A donut that a shape gate swaps is rebuilt where it stands, inside the gate, and its new self
// plays a punch of scale there: the gate must act on it once, however close to the gate's edge
// it stands.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "game/decoration/DonutChildren.h"
#include "game/decoration/TriggerShapeChange.h"
#include "tests/content/GameplaySceneFixture.h"

namespace content_test {
namespace {

using engine::GameObject;

class ShapeGateSwapTest : public GameplaySceneFixture, public ::testing::WithParamInterface<float> {};

TEST_P(ShapeGateSwapTest, ADonutSwappedInsideTheGateIsPaidForOnce) {
    LoadGameplay();
    std::vector<Game::TriggerShapeChange*> gates = world.FindObjectsOfType<Game::TriggerShapeChange>();
    ASSERT_FALSE(gates.empty()) << "the first level has a shape gate";
    const auto* gateVolume = gates.front()->GetComponent<engine::Collider>();
    ASSERT_NE(gateVolume, nullptr);

    Game::SnakeController& chain = Chain();
    GameObject& donut = world.Instantiate(chain.changePrefab[Game::DonutShapes::kDough]);
    chain.GrowSnake(donut);
    StepFrames(50);  // the chain's welcome punch is over
    const auto* donutVolume = donut.GetComponent<engine::Collider>();
    ASSERT_NE(donutVolume, nullptr);
    // The chain stands still, so the gate comes to the donut: the donut's near face ends up
    // GetParam() inside the gate's far face.
    const engine::Bounds d = donutVolume->bounds();
    const engine::Bounds g = gateVolume->bounds();
    engine::Transform& gateTransform = gates.front()->transform();
    gateTransform.SetPosition(gateTransform.position() + engine::vec3(d.center().x - g.center().x,
                                                                      d.center().y - g.center().y,
                                                                      d.min().z + GetParam() - g.max().z));

    // The gate pays 1 each time it acts, once for every chain donut it holds (the hand's own
    // donut may stand in it too). Frames of the game's own length, so the punch is sampled as
    // the player sees it, between physics steps as well as on them.
    int inside = 0;
    for (const auto& part : chain.BodyParts)
        if (const auto* volume = part ? part->GetComponent<engine::Collider>() : nullptr)
            inside += volume->Overlaps(*gateVolume) ? 1 : 0;
    ASSERT_GE(inside, 1);
    const int cashBefore = Game::SnakeController::m_cash;
    for (int frame = 0; frame < 60; ++frame) world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Game::SnakeController::m_cash - cashBefore, inside);
    EXPECT_NE(chain.BodyParts.back().get(), &donut) << "the donut was swapped";
}

// Depths from a sliver to a seventh of the donut, where its swings carry it out of the gate.
INSTANTIATE_TEST_SUITE_P(Depths, ShapeGateSwapTest, ::testing::Values(0.02f, 0.1f, 0.2f));

}  // namespace
}  // namespace content_test
