// Growth and removal of donuts with the level cash, its label, the cash pop-ups and the punch wave.

#include <algorithm>
#include <set>

#include "engine/platform/Haptics.h"
#include "engine/tween/Tween.h"
#include "tests/game/chain/ChainRig.h"

namespace chain_test {
namespace {

// Sets up a level whose cash starts at 1 and gives the tests views of what a change to the chain
// causes: pop-ups shown, label text and haptics played. Expected totals are that 1 plus the prices
// of the donuts taken.
class ChainCashTest : public ChainRig {
protected:
    ChainCashTest() {
        snake->InitializeLevel();
        // These tests grow the chain themselves: the starting donut stays on the hand untaken.
        hand->transform().GetChild(0).gameObject().SetTag("Untagged");
    }

    // A chain of `count` donuts whose last growth has just started a wave over all of them.
    std::vector<Ref<GameObject>> WaveOver(int count) {
        // Only the last growth may start a wave here: the first one's ends at once, and the donuts
        // between are put straight into the chain without GrowSnake. For a count of 5 that is one
        // grown, three inserted and one grown at z = 12.8. `count` must be at least 2, as the
        // first and last growth happen in any case.
        Grow(1);  // a chain of one has nothing to punch but the hand: that wave ends at once
        for (int i = 1; i < count - 1; ++i) snake->BodyParts.emplace_back(MakeDonut({0, 0.45f, 3.2f * i}));
        snake->GrowSnake(MakeDonut({0, 0.45f, 3.2f * (count - 1)}));
        return {snake->BodyParts.begin(), snake->BodyParts.end()};
    }

    // Lists the active pop-ups in pool order, not in the order they were shown. The newest is last
    // only while the ones before it in the pool are still in use. Empty pool entries are skipped.
    std::vector<GameObject*> ShownPopups() const {
        std::vector<GameObject*> shown;
        for (auto& popup : pool->pooledObjects)
            if (popup && popup->activeSelf()) shown.push_back(popup.get());
        return shown;
    }
    static Text& Label(GameObject& popup) { return *popup.transform().GetChild(0).gameObject().GetComponent<Text>(); }
    // Needs at least one haptic played before, since back() of an empty list is undefined.
    HapticPattern LastHaptic() const { return Haptics::state().played().back().pattern; }
    std::size_t HapticCount() const { return Haptics::state().played().size(); }
};

// Green marks gains, and an amount of zero counts as one; red marks losses.
const Color kGreen{0, 1, 0.0509f, 1};
const Color kRed{1, 0, 0, 1};

// --- growth

TEST_F(ChainCashTest, GrowingAddsTheDonutAtTheEndWithItsPriceAndMovesTheMagnetAreaForward) {
    auto first = Grow(1, 2);
    GameObject& donut = MakeDonut({1, 0.45f, 12}, 5);

    snake->GrowSnake(donut);

    ASSERT_EQ(snake->BodyParts.size(), 2u);
    EXPECT_EQ(snake->BodyParts[1].get(), &donut);
    EXPECT_TRUE(donut.GetComponent<SnakeBody>()->is_attached);
    EXPECT_EQ(SnakeController::m_cash, 1 + 2 + 5);
    EXPECT_EQ(cashText->text, "$8");
    EXPECT_EQ(donut.transform().parent(), &chainHolder->transform());
    // The new parent must not move the donut: its world position stays where it was picked up.
    EXPECT_EQ(donut.transform().position(), vec3(1, 0.45f, 12));
    // The area's centre starts at z = 6 and goes 1.5 forward per donut grown, so two donuts put it
    // at 9.
    EXPECT_FLOAT_EQ(magnetCentreZ(), 6 + 1.5f + 1.5f);
    EXPECT_EQ(LastHaptic(), HapticPattern::MediumImpact);
    auto shown = ShownPopups();
    // No time has passed since the first growth, so its pop-up is still up and the new one takes
    // the next place in the pool.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(Label(*shown[1]).text, "+$5");
}

// --- removal of one donut

struct CutCase {
    // False throws the donut up at a speed of 10; true lets it drop from rest.
    bool down;
    float upwardSpeed;  // right after the cut
};

class RemoveBodyPartTest : public ChainCashTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(RemoveBodyPartTest, ACutDonutFallsFreeCostsItsPriceAndIsDestroyedTwoSecondsLater) {
    // These references are taken before the cut, so the test can still reach the donut after it
    // leaves BodyParts and see when it is destroyed.
    auto chain = Grow(3, 3);
    const int cashBefore = SnakeController::m_cash;
    const float centreBefore = magnetCentreZ();
    const double cutAt = now();

    snake->RemoveBodyPart(1, GetParam().down);

    ASSERT_EQ(snake->BodyParts.size(), 2u);
    // The donuts behind the cut move up one index; they are not lost with it.
    EXPECT_EQ(snake->BodyParts[1], chain[2]);
    GameObject& cut = *chain[1];
    EXPECT_EQ(cut.transform().parent(), nullptr);
    auto& body = *cut.GetComponent<Rigidbody>();
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(body.useGravity);
    EXPECT_FLOAT_EQ(body.velocity.y, GetParam().upwardSpeed);
    EXPECT_FALSE(cut.GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(SnakeController::m_cash, cashBefore - 3);
    EXPECT_FLOAT_EQ(magnetCentreZ(), centreBefore - 1.5f);
    EXPECT_EQ(LastHaptic(), HapticPattern::MediumImpact);
    GameObject& popup = *ShownPopups().back();
    EXPECT_EQ(Label(popup).text, "-$3");
    EXPECT_EQ(Label(popup).color, kRed);

    // Checked on either side of the two seconds, with some room because time advances in whole
    // frames.
    StepTo(cutAt + 1.9);
    EXPECT_TRUE(chain[1]);
    StepTo(cutAt + 2.05);
    EXPECT_FALSE(chain[1]);
}

INSTANTIATE_TEST_SUITE_P(UpOrDown, RemoveBodyPartTest,
                         ::testing::Values(CutCase{false, 10}, CutCase{true, 0}));

TEST_F(ChainCashTest, RemovingAnIndexOutsideTheChainChangesNothing) {
    Grow(2, 4);
    const int cash = SnakeController::m_cash;
    const std::size_t haptics = HapticCount();
    const std::size_t popups = ShownPopups().size();
    // Just before the chain, just past its end and far beyond: the valid indices for two donuts
    // are 0 and 1.
    for (int a : {-1, 2, 7}) snake->RemoveBodyPart(a, false);
    EXPECT_EQ(snake->BodyParts.size(), 2u);
    EXPECT_EQ(SnakeController::m_cash, cash);
    EXPECT_EQ(HapticCount(), haptics);
    EXPECT_EQ(ShownPopups().size(), popups);
    EXPECT_FLOAT_EQ(magnetCentreZ(), 6 + 2 * 1.5f);
}

TEST_F(ChainCashTest, RemovingAnEntryWhoseDonutIsGoneDropsItWithoutCharging) {
    auto chain = Grow(2, 4);
    world.Destroy(*chain[1]);
    // Lets the destruction take effect. The chain still has two entries, the second now referring
    // to nothing, so no price can be read from it.
    StepFrames(1);
    const int cash = SnakeController::m_cash;
    snake->RemoveBodyPart(1, true);
    EXPECT_EQ(snake->BodyParts.size(), 1u);
    EXPECT_EQ(SnakeController::m_cash, cash);
}

// --- removal of the chain's tail

TEST_F(ChainCashTest, CuttingTheTailChargesEveryDonutShowsOneSumAndKeepsTheDonuts) {
    auto chain = Grow(4);
    // Different prices make the sum show which donuts were charged: 3 + 4 + 5 = 12 leaves out the
    // 2 of donut 0, which stays.
    for (int i = 0; i < 4; ++i) chain[i]->GetComponent<SnakeBody>()->m_price = i + 2;  // 2, 3, 4, 5
    const int cash = SnakeController::m_cash;
    const float centre = magnetCentreZ();
    StepTo(now() + 1.1);  // the growth pop-ups are back in the pool

    snake->RemoveBodyParts(1);

    ASSERT_EQ(snake->BodyParts.size(), 1u);
    EXPECT_EQ(snake->BodyParts[0], chain[0]);
    EXPECT_EQ(SnakeController::m_cash, cash - (3 + 4 + 5));
    // Cutting a tail plays Warning, where a single cut plays MediumImpact.
    EXPECT_EQ(LastHaptic(), HapticPattern::Warning);
    auto shown = ShownPopups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Label(*shown[0]).text, "-$12");
    // Unlike RemoveBodyPart, which pulls the magnet area back by 1.5, a tail cut leaves it where
    // it was.
    EXPECT_FLOAT_EQ(magnetCentreZ(), centre);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(chain[i]->transform().parent(), nullptr);
        EXPECT_FLOAT_EQ(chain[i]->GetComponent<Rigidbody>()->velocity.y, 10);
        EXPECT_FALSE(chain[i]->GetComponent<BoxCollider>()->enabled());
    }
    // Well past the two seconds after which a donut cut by RemoveBodyPart is destroyed; these stay
    // in the world.
    StepTo(now() + 3);
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(chain[i]);
}

TEST_F(ChainCashTest, CuttingFromTheEndOfTheChainCutsNothingAndShowsZero) {
    Grow(2, 3);
    const int cash = SnakeController::m_cash;
    StepTo(now() + 1.1);
    // An index equal to the chain's length is accepted here as an empty tail with a sum of 0,
    // while RemoveBodyPart ignores it.
    snake->RemoveBodyParts(2);
    EXPECT_EQ(snake->BodyParts.size(), 2u);
    EXPECT_EQ(SnakeController::m_cash, cash);
    ASSERT_EQ(ShownPopups().size(), 1u);
    EXPECT_EQ(Label(*ShownPopups()[0]).text, "+$0");
}

TEST_F(ChainCashTest, CuttingFromOutsideTheChainIsIgnored) {
    Grow(2, 3);
    const int cash = SnakeController::m_cash;
    // For two donuts the accepted indices run from 0 to 2, so -1 and 3 are the nearest ones
    // outside.
    for (int a : {-1, 3}) snake->RemoveBodyParts(a);
    EXPECT_EQ(snake->BodyParts.size(), 2u);
    EXPECT_EQ(SnakeController::m_cash, cash);
}

// --- the cash label

struct ScoreCase {
    int amount;
    const char* text;
};

class UpdateScoreTest : public ChainCashTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(UpdateScoreTest, TheLabelShowsDollarsAndNeverANegativeAmount) {
    snake->UpdateScore(GetParam().amount);
    EXPECT_EQ(cashText->text, GetParam().text);
    // Each update also animates the label, even when the text is "$0"; the scale has to be back at
    // exactly 1 by 0.6 s, or repeated updates could leave the label distorted.
    EXPECT_TRUE(Tween::IsTweening(cashText->transform()));
    StepTo(now() + 0.6);
    EXPECT_EQ(cashText->transform().localScale(), vec3(1, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Amounts, UpdateScoreTest,
                         ::testing::Values(ScoreCase{-5, "$0"}, ScoreCase{-1, "$0"}, ScoreCase{0, "$0"},
                                           ScoreCase{7, "$7"}, ScoreCase{1234, "$1234"}));

// --- the cash pop-ups

struct PopupCase {
    int amount;
    const char* text;
    Color color;
};

class PopupTest : public ChainCashTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupTest, APopupRisesFromTheCashPanelForOneSecondAndGoesBackToThePool) {
    snake->ItemPricePopup(GetParam().amount);

    auto shown = ShownPopups();
    ASSERT_EQ(shown.size(), 1u);
    GameObject& popup = *shown[0];
    EXPECT_EQ(Label(popup).text, GetParam().text);
    EXPECT_EQ(Label(popup).color, GetParam().color);
    EXPECT_EQ(popup.transform().parent(), &canvas->transform());
    const vec3 start = canvas->transform().GetChild(0).position();
    EXPECT_EQ(popup.transform().position(), start);

    // The one-second life is bracketed: still shown at 0.95 s, back in the pool at 1.05 s.
    StepTo(now() + 0.95);
    const float rise = popup.transform().position().y - start.y;
    EXPECT_TRUE(popup.activeSelf());
    StepTo(now() + 0.1);
    EXPECT_FALSE(popup.activeSelf());
    // Going back to the pool only deactivates the pop-up, so its last position can still be read.
    const float finalRise = popup.transform().position().y - start.y;
    // The smallest full rise is 2, and a steady climb would have covered 1.9 of it by 0.95 s.
    EXPECT_GE(rise, 1.5f);
    EXPECT_NEAR(finalRise, std::round(finalRise), 1e-4f);
    EXPECT_GE(finalRise, 2);
    EXPECT_LE(finalRise, 6);
}

INSTANTIATE_TEST_SUITE_P(Amounts, PopupTest,
                         ::testing::Values(PopupCase{0, "+$0", kGreen}, PopupCase{12, "+$12", kGreen},
                                           PopupCase{-3, "-$3", kRed}));

TEST_F(ChainCashTest, PopupsRiseByEveryWholeAmountFromTwoToSix) {
    std::set<int> rises;
    const float start = canvas->transform().GetChild(0).position().y;
    // One at a time: a pop-up shown over one still rising rises at least as far as that one.
    for (int round = 0; round < 8 * poolSize; ++round) {
        snake->ItemPricePopup(1);
        auto shown = ShownPopups();
        StepTo(now() + 0.95);
        // Read just before the end and rounded to the full rise: at a steady climb a rise of 6
        // stands at 5.7 and one of 2 at 1.9.
        for (GameObject* popup : shown) rises.insert(int(std::lround(popup->transform().position().y - start)));
        StepTo(now() + 0.1);
    }
    EXPECT_EQ(rises, (std::set<int>{2, 3, 4, 5, 6}));
}

TEST_F(ChainCashTest, WhenEveryPopupIsInUseTheAmountIsNotShown) {
    for (int i = 0; i < poolSize; ++i) snake->ItemPricePopup(i);
    ASSERT_EQ(ShownPopups().size(), std::size_t(poolSize));
    std::vector<std::string> texts;
    for (GameObject* popup : ShownPopups()) texts.push_back(Label(*popup).text);

    // With the pool used up the amount is dropped: no pop-up is added and none of those showing is
    // taken over, which the unchanged texts prove.
    snake->ItemPricePopup(99);

    std::vector<std::string> after;
    for (GameObject* popup : ShownPopups()) after.push_back(Label(*popup).text);
    EXPECT_EQ(after, texts);

    // After their second is over the pop-ups are free again, so the same request now succeeds.
    StepTo(now() + 1.05);
    snake->ItemPricePopup(99);
    ASSERT_EQ(ShownPopups().size(), 1u);
    EXPECT_EQ(Label(*ShownPopups()[0]).text, "+$99");
}

TEST_F(ChainCashTest, WithoutAPoolNoPopupIsShown) {
    world.Destroy(pool->gameObject());
    // The shared instance is checked a frame later, once the destruction has taken effect.
    StepFrames(1);
    ASSERT_FALSE(ObjectPool::SharedInstance);
    EXPECT_NO_THROW(snake->ItemPricePopup(3));
}

// --- the punch wave

TEST_F(ChainCashTest, GrowthDuringAPunchWaveStartsNoSecondWaveButTheNextGrowthAfterItDoes) {
    auto chain = Grow(2);  // the second growth starts a wave over donut 1, then the hand
    EXPECT_FALSE(snake->tweenCompleted);
    EXPECT_TRUE(Tween::IsTweening(chain[1]->transform()));
    EXPECT_FALSE(Tween::IsTweening(chain[0]->transform()));  // donut 0 is never punched

    // Joins the chain while the wave is under way, and must not be punched by it.
    auto during = Grow(1);
    EXPECT_FALSE(Tween::IsTweening(during[0]->transform()));

    StepTo(now() + 0.1);
    // The wave counts as completed when it reaches the hand, although the hand's own punch is
    // still running.
    EXPECT_TRUE(snake->tweenCompleted);
    EXPECT_TRUE(Tween::IsTweening(hand->transform()));
    EXPECT_FALSE(Tween::IsTweening(during[0]->transform()));

    auto after = Grow(1);
    EXPECT_FALSE(snake->tweenCompleted);
    EXPECT_TRUE(Tween::IsTweening(after[0]->transform()));
}

TEST_F(ChainCashTest, TheWaveRunsFromTheFrontOfTheChainBackToTheHand) {
    auto chain = WaveOver(5);
    std::vector<int> order;
    // The limit of 20 frames ends the loop even if the wave does not complete.
    for (int frame = 0; frame < 20 && !snake->tweenCompleted; ++frame) {
        // Notes each donut the first time it is seen tweening. Two that started within the same
        // frame would be noted lowest index first, so the expected order also requires them to
        // start in different frames.
        for (int i = 0; i < int(chain.size()); ++i)
            if (Tween::IsTweening(chain[i]->transform()) && std::find(order.begin(), order.end(), i) == order.end())
                order.push_back(i);
        StepFrames(1);
    }
    // Donut 0 is missing because the wave goes from donut 1 straight to the hand.
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_TRUE(snake->tweenCompleted);
    EXPECT_TRUE(Tween::IsTweening(hand->transform()));
}

TEST_F(ChainCashTest, DonutsCutDuringAWaveAreSkipped) {
    auto chain = WaveOver(5);
    // Removed from the back, so each index still means the same donut when its turn comes. The
    // wave began at donut 4 and now has to pass over three missing entries to reach donut 1.
    for (int a : {4, 3, 2}) snake->RemoveBodyPart(a, true);
    EXPECT_NO_THROW(StepTo(now() + 0.3));
    EXPECT_TRUE(snake->tweenCompleted);
    EXPECT_TRUE(Tween::IsTweening(chain[1]->transform()));
    // Time for the punches to end, after which the donuts left must be back at their normal scale.
    StepTo(now() + 0.6);
    for (auto& donut : snake->BodyParts) EXPECT_EQ(donut->transform().localScale(), vec3(1, 1, 1));
}

// --- speeds and scale

TEST_F(ChainCashTest, SlowAndNormalSpeedSetTheForwardAndFollowSpeedTogether) {
    // Both speeds have to change together: if the chain followed at another speed than the hand
    // moves forward, it would fall behind or catch up.
    snake->SlowSpeed();
    EXPECT_FLOAT_EQ(steering->playerSpeed, 12);
    EXPECT_FLOAT_EQ(steering->bodySpeed, 12);
    snake->NormalSpeed();
    EXPECT_FLOAT_EQ(steering->playerSpeed, 17);
    EXPECT_FLOAT_EQ(steering->bodySpeed, 17);
}

TEST_F(ChainCashTest, ResetScaleMakesTheScaleOne) {
    GameObject& obj = world.CreateGameObject("Scaled");
    // A different factor on each axis shows that all three are set to 1, not just scaled evenly.
    obj.transform().SetLocalScale({2, 0.5f, 3});
    snake->ResetScale(obj);
    EXPECT_EQ(obj.transform().localScale(), vec3(1, 1, 1));
}

}  // namespace
}  // namespace chain_test
