// The magnet and shield spells, their icons and the magnet area.

#include "tests/game/chain/ChainRig.h"

namespace chain_test {
namespace {

// The two "beside" positions are 0.9 apart at the same height and hold when the icons share the
// row; kAlone is the one position either icon takes when it has the row to itself.
const vec2 kMagnetBeside{-1.3f, 2.5f};
const vec2 kShieldBeside{-0.4f, 2.5f};
const vec2 kAlone{-0.9f, 2.5f};

class SpellsTest : public ChainRig {
protected:
    SpellsTest() {
        // Runs before the retag below and before each test body, so every test starts from an
        // initialised level.
        snake->InitializeLevel();
        // The starting donut stays on the hand untaken, so the chain holds only what a test adds.
        hand->transform().GetChild(0).gameObject().SetTag("Untagged");
    }
};

TEST_F(SpellsTest, TheMagnetSwitchesOnItsAreaAndIconForFifteenSeconds) {
    GameConstants::magnetRecieved = true;
    snake->StartMagnetRoutine();

    EXPECT_TRUE(snake->isMagnetic);
    EXPECT_FALSE(GameConstants::magnetRecieved);
    EXPECT_TRUE(magnetArea->enabled());
    EXPECT_TRUE(magnetIcon->activeSelf());
    EXPECT_FLOAT_EQ(Fill(*magnetIcon), 1);
    EXPECT_TRUE(magnetParticle->isPlaying());
    EXPECT_EQ(magnetParticle->transform().position(), hand->transform().position() + vec3(0, 1, 0));

    // StepTo takes a time on the clock, not a duration, so 14.9 and 15.02 bracket the end of a run
    // that started at 0.
    StepTo(14.9);
    EXPECT_TRUE(snake->isMagnetic);
    EXPECT_TRUE(magnetArea->enabled());
    StepTo(15.02);
    EXPECT_FALSE(snake->isMagnetic);
    EXPECT_FALSE(magnetArea->enabled());
    EXPECT_FALSE(magnetIcon->activeSelf());
    EXPECT_NEAR(Fill(*magnetIcon), 0, 1e-5f);
}

TEST_F(SpellsTest, TheIconDrainsInEqualStepsEveryHalfSecond) {
    snake->StartMagnetRoutine();
    // The first drop comes half a second after the start, not at the start, so the icon is still
    // full at 0.45. Fifteen seconds hold 30 half-second steps and each takes 1/30: one step is
    // done at 0.55 and ten at 5.1, which leaves 20/30.
    StepTo(0.45);
    EXPECT_FLOAT_EQ(Fill(*magnetIcon), 1);
    StepTo(0.55);
    EXPECT_NEAR(Fill(*magnetIcon), 1 - 1.0f / 30, 1e-5f);
    StepTo(5.1);
    EXPECT_NEAR(Fill(*magnetIcon), 1 - 10.0f / 30, 1e-5f);
}

TEST_F(SpellsTest, ASecondMagnetWhileOneRunsChangesNothing) {
    snake->StartMagnetRoutine();
    StepTo(5.1);
    // An unchanged routine count shows that the second call started no routine at all, rather than
    // one that happens to have no visible effect.
    const std::size_t routines = world.routines().Count();
    snake->StartMagnetRoutine();
    EXPECT_EQ(world.routines().Count(), routines);
    EXPECT_NEAR(Fill(*magnetIcon), 1 - 10.0f / 30, 1e-5f);
    // Had the second call restarted the spell at 5.1, it would have run until 20.1.
    StepTo(15.02);
    EXPECT_FALSE(snake->isMagnetic);
    EXPECT_FALSE(magnetArea->enabled());
}

TEST_F(SpellsTest, AMagnetAfterTheFirstHasEndedRunsAgain) {
    snake->StartMagnetRoutine();
    // The first run has ended here with its icon drained to 0, so the full icon below shows that a
    // new start refills it.
    StepTo(15.1);
    snake->StartMagnetRoutine();
    EXPECT_TRUE(snake->isMagnetic);
    EXPECT_TRUE(magnetArea->enabled());
    EXPECT_FLOAT_EQ(Fill(*magnetIcon), 1);
}

TEST_F(SpellsTest, AfterTwoShieldBoostsTheShieldLastsSixteenSeconds) {
    // Each boost adds 3 to the default of 10, giving 16 seconds. The icon then drains in 32
    // half-second steps, so after ten of them at 5.1 it shows 22/32 = 0.6875.
    GameConstants::shieldTime += 3;
    GameConstants::shieldTime += 3;
    GameConstants::shieldRecieved = true;
    snake->StartShieldRoutine();

    EXPECT_TRUE(snake->isShieldActive);
    EXPECT_FALSE(GameConstants::shieldRecieved);
    EXPECT_TRUE(shieldIcon->activeSelf());
    EXPECT_FALSE(magnetArea->enabled());  // the shield has no area of its own
    EXPECT_TRUE(magnetParticle->isPlaying());

    StepTo(5.1);
    EXPECT_NEAR(Fill(*shieldIcon), 1 - 10.0f / 32, 1e-5f);
    snake->StartShieldRoutine();  // ignored: not extended
    StepTo(15.9);
    EXPECT_TRUE(snake->isShieldActive);
    StepTo(16.02);
    EXPECT_FALSE(snake->isShieldActive);
    EXPECT_FALSE(shieldIcon->activeSelf());
    EXPECT_NEAR(Fill(*shieldIcon), 0, 1e-5f);
}

TEST_F(SpellsTest, TheDefaultShieldLastsTenSeconds) {
    snake->StartShieldRoutine();
    StepTo(9.9);
    EXPECT_TRUE(snake->isShieldActive);
    StepTo(10.02);
    EXPECT_FALSE(snake->isShieldActive);
}

// --- icon layouts

TEST_F(SpellsTest, ABoughtMagnetShowsItsIconBesideTheShieldIcon) {
    // No shield has been bought here, yet both icons take the side-by-side positions. A shield
    // bought without a magnet, in the next test, puts both at kAlone instead.
    GameConstants::magnetRecieved = true;
    snake->ShowMagnetImage();
    EXPECT_TRUE(magnetIcon->activeSelf());
    EXPECT_EQ(Anchored(*magnetIcon), kMagnetBeside);
    EXPECT_EQ(Anchored(*shieldIcon), kShieldBeside);
}

TEST_F(SpellsTest, ABoughtShieldAloneShowsItsIconInTheMiddle) {
    snake->ShowShieldImage();
    EXPECT_TRUE(shieldIcon->activeSelf());
    EXPECT_FALSE(magnetIcon->activeSelf());
    // The hidden magnet icon is moved as well, so both icons share the middle position although
    // only one is active.
    EXPECT_EQ(Anchored(*magnetIcon), kAlone);
    EXPECT_EQ(Anchored(*shieldIcon), kAlone);
}

TEST_F(SpellsTest, BothBoughtStandSideBySide) {
    GameConstants::magnetRecieved = true;
    snake->ShowMagnetImage();
    GameConstants::shieldRecieved = true;
    snake->ShowShieldImage();
    EXPECT_EQ(Anchored(*magnetIcon), kMagnetBeside);
    EXPECT_EQ(Anchored(*shieldIcon), kShieldBeside);
}

TEST_F(SpellsTest, WithBothSpellsRunningTheIconsStandSideBySideUntilTheMagnetEnds) {
    // The shield has to outlast the magnet's 15 seconds; with the default of 10 it would end first
    // and the layout after the magnet's end could not be seen.
    GameConstants::shieldTime = 20;
    snake->StartMagnetRoutine();
    EXPECT_EQ(Anchored(*magnetIcon), kAlone);  // the shield is not up yet
    snake->StartShieldRoutine();
    EXPECT_EQ(Anchored(*magnetIcon), kMagnetBeside);
    EXPECT_EQ(Anchored(*shieldIcon), kShieldBeside);

    StepTo(15.1);
    EXPECT_FALSE(snake->isMagnetic);
    EXPECT_TRUE(snake->isShieldActive);
    // Nothing but time passes between the two layouts, so it is the end of the magnet that moves
    // the shield's icon back to the middle.
    EXPECT_EQ(Anchored(*shieldIcon), kAlone);
}

TEST_F(SpellsTest, AMagnetStartedUnderAShieldStandsBesideIt) {
    // The reverse order of the test above: the shield is already up, so the magnet's icon goes
    // straight to its place beside it.
    snake->StartShieldRoutine();
    snake->StartMagnetRoutine();
    EXPECT_EQ(Anchored(*magnetIcon), kMagnetBeside);
    EXPECT_EQ(Anchored(*shieldIcon), kShieldBeside);
}

TEST_F(SpellsTest, WhenTheMagnetEndsWithAnotherBoughtTheIconsStayBesideEachOther) {
    snake->StartMagnetRoutine();
    // The flag has to be set after the start, because starting the magnet clears it. It is then
    // still set when the run ends, and that keeps the side-by-side layout even though no shield is
    // running.
    GameConstants::magnetRecieved = true;  // bought during the run, for the next start
    StepTo(15.1);
    EXPECT_EQ(Anchored(*magnetIcon), kMagnetBeside);
    EXPECT_EQ(Anchored(*shieldIcon), kShieldBeside);
}

// --- the magnet area

TEST_F(SpellsTest, TheMagnetAreaFollowsTheHandAndKeepsItsRotation) {
    // The area gets a turn of its own before the hand moves, so the checks can tell a copied
    // position from a rotation that is left alone.
    magnet->transform().SetEulerAngles({0, 15, 0});
    hand->transform().SetPosition({2, 1, 30});
    StepFrames(1);
    EXPECT_EQ(magnet->transform().position(), vec3(2, 1, 30));
    EXPECT_TRUE(SameOrientation(magnet->transform().rotation(), math::Euler(0, 15, 0)));
}

TEST_F(SpellsTest, ALooseDonutInTheRunningMagnetAreaJoinsTheChainAsIfTheHandTouchedIt) {
    GameConstants::Sound = true;
    StepFrames(1);  // the area takes its place at the hand
    GameObject& loose = MakeDonut({3, 0, 6}, 4, "Coin");
    // These frames also show that the hand itself does not reach a donut at x = 3, so the later
    // pick-up can only come from the area.
    StepFrames(2);
    EXPECT_TRUE(snake->BodyParts.empty());  // the area is off

    snake->StartMagnetRoutine();
    StepFrames(1);

    ASSERT_EQ(snake->BodyParts.size(), 1u);
    EXPECT_EQ(snake->BodyParts[0].get(), &loose);
    EXPECT_EQ(loose.tag(), "Untagged");
    EXPECT_EQ(SnakeController::m_cash, 1 + 4);
    EXPECT_EQ(effects->clip, stackAdd);
    bool popupShown = false;
    // Inactive popups wait in the same pool and are skipped, since their text says nothing about
    // this pick-up.
    for (auto& popup : pool->pooledObjects)
        if (popup->activeSelf())
            popupShown = popup->transform().GetChild(0).gameObject().GetComponent<Text>()->text == "+$4";
    EXPECT_TRUE(popupShown);
    // The donut lies at z = 6 and the expected centre is 1.5 beyond it, at 7.5.
    EXPECT_FLOAT_EQ(magnetCentreZ(), 6 + 1.5f);
}

TEST_F(SpellsTest, TheMagnetAreaLeavesUntaggedObjectsAlone) {
    StepFrames(1);
    // Lies closer to the middle than the donut taken in the test above and differs from it in its
    // tag, so the tag is what keeps it out of the chain.
    MakeDonut({0, 0, 6}, 4, "Untagged");
    snake->StartMagnetRoutine();
    StepFrames(2);
    EXPECT_TRUE(snake->BodyParts.empty());
}

}  // namespace
}  // namespace chain_test
