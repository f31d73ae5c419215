/*
 * Checks how a pickup swings sideways, turns at the ends of the swing and comes to rest once
 * collected. The x position is posX plus a ping-pong offset that runs between 0 and l at speed t,
 * and m_pingpong exposes that offset to the tests. MakePickup switches the swing on and leaves
 * turning to the caller; time then advances in 0.02 s frames from zero. Collection is signalled
 * purely by the object's tag, which the tests change between frames.
 */
#include <cmath>
#include <ostream>
#include <vector>

#include "game/chain/PickupMovement.h"
#include "tests/game/chain/PropsTest.h"

namespace chain_test {
namespace {

using Game::PickupMovement;

class PickupMovementTest : public PropsTest {
protected:
    PickupMovement& MakePickup(bool turning = false) {
        GameObject& obj = world.CreateGameObject("Dounut_Pickup");
        obj.SetTag("Coin");
        // The swing overwrites x, while the non-zero y and z reveal any change to the other two
        // coordinates.
        obj.transform().SetPosition(kStart);
        auto& pickup = obj.AddComponent<PickupMovement>();
        // Despite its name, true is the value that lets the pickup swing; with false it stands
        // still.
        pickup.m_stop = true;
        pickup.m_rotation = turning;
        return pickup;
    }
    static vec3 PositionOf(const PickupMovement& p) { return p.transform().position(); }
    static float YawOf(const PickupMovement& p) { return p.transform().eulerAngles().y; }

    static constexpr vec3 kStart{0, 1.5f, 30};
};

TEST_F(PickupMovementTest, FieldsStartAtTheirSceneDefaults) {
    auto& p = world.CreateGameObject("pickup").AddComponent<PickupMovement>();
    EXPECT_EQ(p.t, 10);
    EXPECT_EQ(p.l, 10);
    EXPECT_EQ(p.posX, -5);
    EXPECT_FALSE(p.m_stop);
    EXPECT_FALSE(p.m_rotation);
    EXPECT_EQ(p.m_pingpong, 0);
    EXPECT_FALSE(p.done);
}

struct SwingCase {
    float t, l, posX;
    float time;
    float expectedX;
    // GoogleTest finds this friend through argument-dependent lookup and uses it to describe the
    // case in failure messages.
    friend void PrintTo(const SwingCase& c, std::ostream* os) {
        *os << "t " << c.t << ", l " << c.l << ", posX " << c.posX << " at " << c.time << " s";
    }
};

class PickupSwingTest : public PickupMovementTest, public ::testing::WithParamInterface<SwingCase> {};

// With the defaults the pickup crosses from -5 to 5 in 1 s and back in the next; a shorter,
// faster swing repeats with its own period 2 l / t.
TEST_P(PickupSwingTest, SitsWhereThePingPongOfTheSwingPutsIt) {
    const SwingCase c = GetParam();
    auto& pickup = MakePickup();
    pickup.t = c.t;
    pickup.l = c.l;
    pickup.posX = c.posX;
    // Each case time is a multiple of 0.02 s, so stepping ends on it exactly. One extra frame at
    // speed 10 would shift x by 0.2, far beyond the tolerance.
    StepTo(c.time);
    EXPECT_NEAR(PositionOf(pickup).x, c.expectedX, 1e-3f);
    EXPECT_EQ(PositionOf(pickup).y, kStart.y);
    EXPECT_EQ(PositionOf(pickup).z, kStart.z);
}

// For the swing with t 4, l 2 and posX 1, 0.8 s gives a distance of 3.2, which folds back to an
// offset of 0.8 and so x 1.8. At 1.0 s the distance is 4, a whole period, and x is back at 1.
INSTANTIATE_TEST_SUITE_P(Swings, PickupSwingTest,
                         ::testing::Values(SwingCase{10, 10, -5, 0.2f, -3}, SwingCase{10, 10, -5, 0.5f, 0},
                                           SwingCase{10, 10, -5, 1.0f, 5}, SwingCase{10, 10, -5, 1.5f, 0},
                                           SwingCase{10, 10, -5, 2.0f, -5}, SwingCase{10, 10, -5, 3.0f, 5},
                                           SwingCase{4, 2, 1, 0.26f, 2.04f}, SwingCase{4, 2, 1, 0.5f, 3},
                                           SwingCase{4, 2, 1, 0.8f, 1.8f}, SwingCase{4, 2, 1, 1.0f, 1}));

TEST_F(PickupMovementTest, NeverLeavesTheSwingAndMovesAtTheSwingSpeed) {
    auto& pickup = MakePickup();
    // The first frame takes the pickup from x 0 to about -4.8, where the swing begins. That jump
    // is far above the 0.2 allowed per frame, so it has to happen before lastX is read.
    world.Frame(kFrame);
    float lastX = PositionOf(pickup).x;
    // 200 frames are 4 s, two full swings, so both ends are passed more than once.
    for (int frame = 0; frame < 200; ++frame) {
        world.Frame(kFrame);
        const float x = PositionOf(pickup).x;
        EXPECT_GE(x, -5 - 1e-4f);
        EXPECT_LE(x, 5 + 1e-4f);
        EXPECT_LE(std::abs(x - lastX), 10 * kFrame + 1e-4f) << "frame " << frame;
        lastX = x;
    }
}

TEST_F(PickupMovementTest, StandsStillWhileTheSwingIsOff) {
    auto& pickup = MakePickup();
    pickup.m_stop = false;
    world.Step(1.5f);
    EXPECT_EQ(PositionOf(pickup), kStart);
    // A swinging pickup would also be at x 0 after 1.5 s, with an offset of 5. The zero offset is
    // therefore what tells standing still from swinging here.
    EXPECT_EQ(pickup.m_pingpong, 0);
}

// Over three swings the pickup turns six times, alternating right and left, each on the first
// frame its offset is past the turning point.
TEST_F(PickupMovementTest, TurnsOncePerEndOfEverySwing) {
    auto& pickup = MakePickup(true);
    struct Turn {
        float yaw, offset, offsetBefore;
    };
    std::vector<Turn> turns;
    quat facing = pickup.transform().rotation();
    float offsetBefore = pickup.m_pingpong;
    // 300 frames are 6 s, three swings of 2 s with two turns each.
    for (int frame = 0; frame < 300; ++frame) {
        world.Frame(kFrame);
        // A turn is any change of rotation since the last frame. A pickup that kept rotating while
        // past the turning point would record extra turns and break the count of six.
        if (pickup.transform().rotation() != facing) {
            facing = pickup.transform().rotation();
            turns.push_back({YawOf(pickup), pickup.m_pingpong, offsetBefore});
        }
        offsetBefore = pickup.m_pingpong;
    }
    ASSERT_EQ(turns.size(), 6u);
    for (std::size_t i = 0; i < turns.size(); ++i) {
        SCOPED_TRACE(i);
        // The offset starts below 0.5, yet the first turn has to be the one to the right: the left
        // turn at the low end comes after a right turn. The offset changes by 0.2 a frame, so
        // offsetBefore shows that the threshold was crossed on this very frame.
        if (i % 2 == 0) {
            EXPECT_NEAR(turns[i].yaw, 90, 1e-3f);
            EXPECT_GT(turns[i].offset, 9.8f);
            EXPECT_LE(turns[i].offsetBefore, 9.8f);
        } else {
            EXPECT_NEAR(turns[i].yaw, 270, 1e-3f);
            EXPECT_LT(turns[i].offset, 0.5f);
            EXPECT_GE(turns[i].offsetBefore, 0.5f);
        }
    }
}

struct CollectCase {
    const char* name;
    float collectAt;
    float yawBefore;  // where the swing has left it facing by then
    friend void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }
};

class PickupCollectTest : public PickupMovementTest, public ::testing::WithParamInterface<CollectCase> {};

// The chain marks a collected pickup "Untagged": the pickup lies across the chain, keeps its
// heading, rises by 0.5 and never swings again.
TEST_P(PickupCollectTest, TurningPickupLiesDownRisesAndStopsForGoodOnceCollected) {
    const CollectCase c = GetParam();
    auto& pickup = MakePickup(true);
    // With the default swing the right turn comes at about 1 s and the left one at about 1.96 s.
    // Collecting at 0.5, 1.5 and 2.7 s therefore finds yaw 0, 90 and 270.
    StepTo(c.collectAt);
    ASSERT_NEAR(YawOf(pickup), c.yawBefore, 1e-3f);
    // Read before the tag changes, because the next frame already applies the rise.
    const float yBefore = PositionOf(pickup).y;

    pickup.gameObject().SetTag("Untagged");
    world.Frame(kFrame);
    EXPECT_TRUE(SameRotation(pickup.transform().rotation(), math::Euler(90, c.yawBefore, 90)));
    EXPECT_NEAR(PositionOf(pickup).y, yBefore + 0.5f, 1e-5f);
    EXPECT_FALSE(pickup.m_stop);
    EXPECT_FALSE(pickup.m_rotation);

    const vec3 resting = PositionOf(pickup);
    const quat lying = pickup.transform().rotation();
    // Longer than a full 2 s swing, so a rise applied again, a late turn or a resumed swing would
    // show up.
    world.Step(2.5f);
    EXPECT_EQ(PositionOf(pickup), resting);
    EXPECT_EQ(pickup.transform().rotation(), lying);
}

INSTANTIATE_TEST_SUITE_P(Headings, PickupCollectTest,
                         ::testing::Values(CollectCase{"BeforeAnyTurn", 0.5f, 0},
                                           CollectCase{"FacingRight", 1.5f, 90},
                                           CollectCase{"FacingLeft", 2.7f, 270}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a turning pickup notices its collection; one that just swings goes on swinging (the scene
// gives the loose donuts of the chain turning pickups).
TEST_F(PickupMovementTest, SwingingPickupWithoutTurningIgnoresItsCollection) {
    auto& pickup = MakePickup(false);
    StepTo(0.5f);
    pickup.gameObject().SetTag("Untagged");
    StepTo(1.0f);
    // None of the effects of collection may appear: the swing stays on, x reaches 5 at 1.0 s on
    // schedule, y has no 0.5 rise and the rotation is untouched even at the end of the swing.
    EXPECT_TRUE(pickup.m_stop);
    EXPECT_NEAR(PositionOf(pickup).x, 5, 1e-3f);
    EXPECT_EQ(PositionOf(pickup).y, kStart.y);
    EXPECT_EQ(pickup.transform().rotation(), math::kIdentity);
}

}  // namespace
}  // namespace chain_test
