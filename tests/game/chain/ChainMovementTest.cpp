// The chain's per-step and per-frame movement: neighbour-follow placement, pinning of donut 0,
// history, progress, the camera's sideways offset and the frame-rate label.

#include <algorithm>

#include "tests/game/chain/ChainRig.h"

namespace chain_test {
namespace {

class ChainMovementTest : public ChainRig {
protected:
    // A running chain whose hand stands still, so only the placement moves the donuts.
    void RunInPlace(float bodySpeed = 17) {
        GameConstants::IsPlayerMoving = true;
        GameConstants::LevelStarted = true;
        steering->playerSpeed = 0;
        steering->bodySpeed = bodySpeed;
    }
    static void Place(const Ref<GameObject>& donut, vec3 position) { donut->transform().SetPosition(position); }
    static vec3 At(const Ref<GameObject>& donut) { return donut->transform().position(); }
};

void ExpectNear(vec3 actual, vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ChainMovementTest, EachDonutClosesAThirdOfTheGapToItsNeighbourPerStepAtSpeed17) {
    auto chain = Grow(3);
    RunInPlace(17);
    Place(chain[0], {0, 0.45f, 0});
    Place(chain[1], {2, 0.45f, 10});
    Place(chain[2], {-1, 1, 20});

    StepFrames(1);

    const float k = 0.34f;
    const vec3 first{2 + (0 - 2) * k, 0.45f, 10 + (0 + 3.2f - 10) * k};
    ExpectNear(At(chain[1]), first);
    // Donut 2 follows donut 1 where it is after this step; its height is left alone.
    ExpectNear(At(chain[2]), {-1 + (first.x + 1) * k, 1, 20 + (first.z + 3.2f - 20) * k});
}

TEST_F(ChainMovementTest, TheFollowRateIsTheBodySpeedTimesTheStep) {
    auto chain = Grow(2);
    RunInPlace(12);
    Place(chain[1], {0, 0.45f, 10});
    StepFrames(1);
    EXPECT_NEAR(At(chain[1]).z, 10 + (3.2f - 10) * 12 * 0.02f, 1e-4f);
}

TEST_F(ChainMovementTest, ADonutSettlesDonutGapAheadOfItsNeighbour) {
    auto chain = Grow(2);
    RunInPlace();
    Place(chain[1], {4, 0.45f, 30});
    StepFrames(100);
    ExpectNear(At(chain[1]), {0, 0.45f, 3.2f});
}

TEST_F(ChainMovementTest, DonutZeroIsPinnedAboveTheHandEachFrameWhileTheRunMoves) {
    auto chain = Grow(1);
    GameConstants::LevelStarted = true;
    GameConstants::IsPlayerMoving = true;
    hand->transform().SetPosition({2, 0, 0});
    Place(chain[0], {-3, 5, 7});

    StepFrames(3);

    const vec3 handAt = hand->transform().position();
    EXPECT_GT(handAt.z, 0.0f);  // the hand ran forward and donut 0 came with it
    ExpectNear(At(chain[0]), handAt + vec3(0, 0.45f, 0));
}

TEST_F(ChainMovementTest, NothingMovesTheChainWhileTheRunStandsStill) {
    auto chain = Grow(2);
    GameConstants::LevelStarted = true;
    Place(chain[0], {-3, 5, 7});
    Place(chain[1], {4, 0.45f, 30});
    StepFrames(5);
    ExpectNear(At(chain[0]), {-3, 5, 7});
    ExpectNear(At(chain[1]), {4, 0.45f, 30});
    EXPECT_TRUE(snake->PositionsHistory.empty());
}

TEST_F(ChainMovementTest, AnEmptyChainOnlyRecordsHistoryAndProgress) {
    snake->maxFloorLength = floorEnd + 5;
    RunInPlace();
    hand->transform().SetPosition({0, 0, 29});
    StepFrames(3);
    EXPECT_TRUE(snake->BodyParts.empty());
    ASSERT_EQ(snake->PositionsHistory.size(), 3u);
    EXPECT_NEAR(snake->m_levelProgress, 29.0f / (floorEnd + 5 - 60), 1e-6f);
}

TEST_F(ChainMovementTest, HistoryHoldsOneHandPositionPerStepNewestFirst) {
    GameConstants::LevelStarted = true;
    GameConstants::IsPlayerMoving = true;
    steering->playerSpeed = 10;  // 0.2 a step
    StepFrames(3);
    ASSERT_EQ(snake->PositionsHistory.size(), 3u);
    // Each step records the hand before or after its own move, whichever ran first; the order
    // is what matters: newest first, 0.2 apart.
    EXPECT_NEAR(snake->PositionsHistory[0].z - snake->PositionsHistory[1].z, 0.2f, 1e-5f);
    EXPECT_NEAR(snake->PositionsHistory[1].z - snake->PositionsHistory[2].z, 0.2f, 1e-5f);
}

TEST_F(ChainMovementTest, ADestroyedEntryIsSkippedAndTheNextFollowsTheNearestLivingDonutBeforeIt) {
    auto chain = Grow(3);
    world.Destroy(*chain[1]);
    StepFrames(1);  // gone at the end of this frame
    ASSERT_FALSE(chain[1]);
    RunInPlace();
    Place(chain[2], {0, 0.45f, 10});
    StepFrames(1);
    EXPECT_NEAR(At(chain[2]).z, 10 + (0 + 3.2f - 10) * 0.34f, 1e-4f);
}

class ProgressTest : public ChainMovementTest, public ::testing::WithParamInterface<float> {};

// The hand at a share of the floor's length (its far end plus 5) less 60.
TEST_P(ProgressTest, ProgressIsHandZOverTheFloorLengthLessSixtyUnclamped) {
    const float share = GetParam();
    snake->InitializeLevel();
    GameConstants::LevelStarted = true;  // no drag: the run stands still, progress is kept all the same
    hand->transform().SetPosition({0, 0, share * (floorEnd + 5 - 60)});
    StepFrames(1);
    EXPECT_NEAR(snake->m_levelProgress, share, 1e-5f);
    EXPECT_NEAR(manager->levelMenuBar->fillAmount(), std::clamp(share, 0.0f, 1.0f), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(AlongTheTrack, ProgressTest, ::testing::Values(-0.1f, 0.0f, 0.5f, 1.0f, 1.4f));

TEST_F(ChainMovementTest, TheRunningChainPutsTheCameraLayoutToZero) {
    manager->gameSetting = 1;
    GameConstants::LevelStarted = true;
    StepFrames(1);
    EXPECT_EQ(manager->gameSetting, 1);
    GameConstants::IsPlayerMoving = true;
    StepFrames(1);
    EXPECT_EQ(manager->gameSetting, 0);
}

TEST_F(ChainMovementTest, WithMoveCameraTheCameraOffsetFollowsThreeTimesTheHandX) {
    RunInPlace();
    follow->generalOffset = {0, 11, -7};
    hand->transform().SetPosition({1.5f, 0, 0});
    StepFrames(1);
    EXPECT_EQ(follow->generalOffset, vec3(0, 11, -7));

    manager->moveCamera = 1;
    StepFrames(1);
    EXPECT_EQ(follow->generalOffset, vec3(4.5f, 11, -7));
}

TEST_F(ChainMovementTest, TheFrameRateLabelShowsTheSmoothedRateRounded) {
    StepFrames(1);
    // The smoothing starts from 0 and takes a tenth of each frame: the scene's two 1 ms loading
    // frames, then one 0.02 s frame.
    float smoothed = 0;
    for (float dt : {kTinyFrame, kTinyFrame, kStep}) smoothed += (dt - smoothed) * 0.1f;
    EXPECT_EQ(fpsLabel->text, std::to_string(int(std::lround(1 / smoothed))) + " fps");
    StepFrames(300);
    EXPECT_EQ(fpsLabel->text, "50 fps");
}

TEST_F(ChainMovementTest, TheFrameRateLabelCountsFramesWhileTheGameIsPausedOrSlowed) {
    for (float scale : {0.0f, 0.25f}) {
        world.time().timeScale = scale;
        StepFrames(300);
        EXPECT_EQ(fpsLabel->text, "50 fps") << "time scale " << scale;
    }
}

}  // namespace
}  // namespace chain_test
