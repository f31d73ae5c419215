// The end of a level: the better-donut stop, the finish sequence with its multiplier blocks,
// packing boxes and chewing, the empty-chain finish, the revive and the ending gate.

#include <algorithm>
#include <cmath>

#include "game/chain/EndingGate.h"
#include "game/core/PrefKeys.h"
#include "tests/game/chain/HandRig.h"

namespace chain_test {
namespace {

using Game::prefs::Level;

// Drives the end of a level in simulated time and checks what the player would see at set moments.
// Most tests fill the chain, call CompleteLevel and step frames with Run, then read the blocks,
// the cash, the mouth's blend shape or the camera settings. Several waits are pinned from both
// sides, with one check just before the moment and one just after, so changing a delay in the
// sequence means changing the sums here. A test that plays the sequence more than once must clear
// the chain and finishlineCrossed and stop the coroutines between passes.
class FinishTest : public HandRig {
protected:
    // The chain with these prices, front of the chain (the highest index) first.
    void ChainFrontFirst(const std::vector<int>& prices) {
        // AddChainDonut appends, so the list is walked backwards to give its first price the
        // highest index. With {2, 3, 4} the chain holds 4, 3, 2, and the donut worth 2 is eaten
        // first.
        for (auto it = prices.rbegin(); it != prices.rend(); ++it) AddChainDonut(*it);
    }

    // The blocks come in child order, which the tests read as the order of making. The pointers
    // are plain ones, so fetch a new list after blocks are made or destroyed.
    std::vector<GameObject*> Blocks() const {
        std::vector<GameObject*> out;
        for (Transform* b : blockLayout->transform().children()) out.push_back(&b->gameObject());
        return out;
    }
    static std::string BlockText(GameObject& block) {
        return block.transform().GetChild(0).GetComponent<Text>()->text;
    }
    static const MaterialPtr& BlockMaterial(GameObject& block) {
        return block.GetComponent<MeshRenderer>()->sharedMaterial();
    }
    // The character's idle animation moves its mouth; stopped, the mouth stays where the donuts
    // are sent.
    void StandStill() { rigAnimator->SetEnabled(false); }

    // The weight runs from 0 to 100. Index 0 is the usual mouth shape, but a character's name can
    // select another, as the name test below shows.
    float Mouth(int index = 0) const { return faceSkin->GetBlendShapeWeight(index); }

    // The scene controller's ScoreMultiplier stores the next level: the sign the sequence has ended.
    bool Scored() const { return Level.Get() == manager->m_currentLevel + 1; }
};

TEST_F(FinishTest, EachDonutEatenAddsABlockAndItsPriceTimesARisingMultiplier) {
    ChainFrontFirst({2, 3, 4});
    snake->CompleteLevel();
    // Half a second is enough for three donuts leaving 0.1 s apart, yet ends before the pause
    // after eating is over, so no chewing has begun.
    Run(0.5f);
    const std::vector<GameObject*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(BlockText(*blocks[0]), "10x");
    EXPECT_EQ(BlockText(*blocks[1]), "11x");
    EXPECT_EQ(BlockText(*blocks[2]), "12x");
    for (GameObject* b : blocks) {
        EXPECT_EQ(b->transform().localScale(), vec3(1, 1, 1));
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1 for an unturned block; the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(b->transform().localRotation(), math::kIdentity)), 1, 1e-6);
    }
    // The cash starts at 1, and the multiplier starts at 10 and rises by one for each donut: 1 +
    // 20 + 33 + 48 = 102.
    EXPECT_EQ(SnakeController::m_cash, 1 + 2 * 10 + 3 * 11 + 4 * 12);
    EXPECT_EQ(cashText->text, "$102");
    std::vector<std::string> popups = ShownPopups();
    // The pop-ups are listed in pool order, which need not be the order of eating, so they are
    // sorted before the comparison.
    std::sort(popups.begin(), popups.end());
    EXPECT_EQ(popups, (std::vector<std::string>{"+$2", "+$3", "+$4"})) << "the pop-ups show the base prices";
}

TEST_F(FinishTest, EachBlockStandsOnTheOneBeforeAndShowsItsMultiplier) {
    ChainFrontFirst({1, 1, 1, 1});
    snake->CompleteLevel();
    Run(0.5f);
    const std::vector<GameObject*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 4u);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const Text* label = blocks[k]->transform().GetChild(0).GetComponent<Text>();
        EXPECT_NE(label->canvas(), nullptr) << "block " << k << "'s label is drawn";
        if (k == 0) continue;
        // Each block is compared with the one made just before it: it must be more than 0.5
        // higher, while x and z may differ only by rounding.
        const vec3 below = blocks[k - 1]->transform().position(), here = blocks[k]->transform().position();
        EXPECT_GT(here.y, below.y + 0.5f) << "block " << k << " is above the one before";
        EXPECT_NEAR(here.x, below.x, 1e-4f) << k;
        EXPECT_NEAR(here.z, below.z, 1e-4f) << k;
    }
}

TEST_F(FinishTest, BlockColoursFollowTheIndexModuloOneLessThanTheColourCount) {
    struct Case {
        int colours;
        std::vector<int> expected;  // colour index of each block, in the order made
    };
    // Three colours give a modulus of 2, so colours 0 and 1 alternate; two give a modulus of 1, so
    // colour 0 is used throughout. The last colour in the list is not used in either case. The
    // larger count comes first because resize can only cut the list here: growing it again would
    // add empty materials.
    for (const Case& c : {Case{3, {0, 1, 0, 1}}, Case{2, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.colours);
        snake->blockColors.resize(c.colours);
        snake->BodyParts.clear();
        // CompleteLevel sets this flag and a repeated call starts nothing, so it has to be cleared
        // before the second case can play its own sequence.
        snake->finishlineCrossed = false;
        ChainFrontFirst({1, 1, 1, 1});  // indices 3, 2, 1, 0 are eaten in this order
        snake->CompleteLevel();
        Run(0.5f);
        std::vector<GameObject*> blocks = Blocks();
        ASSERT_EQ(blocks.size(), 4u);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(BlockMaterial(*blocks[k]), snake->blockColors[c.expected[k]]) << k;
        for (GameObject* b : blocks) world.Destroy(*b);
        // Only half a second of the sequence has played. Left running, its pause and chewing would
        // carry on into the next case.
        snake->StopAllCoroutines();
        // The frame lets the destruction of the blocks take effect; otherwise the next case could
        // count the old four along with its own.
        world.Frame(kStep);
    }
}

TEST_F(FinishTest, WithASingleBlockColourTheBlocksKeepTheirOwnMaterial) {
    // A spare block is made only to learn which material the template gives. It does not stand
    // under the block layout, so Blocks() would not count it.
    GameObject& plain = world.Instantiate(snake->multiplyPref, vec3(0, -50, 0));
    const MaterialPtr own = BlockMaterial(plain);
    world.Destroy(plain);
    snake->blockColors.resize(1);  // the colour index would be taken modulo 0
    ChainFrontFirst({2, 3});
    snake->CompleteLevel();
    Run(0.5f);
    const std::vector<GameObject*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    for (GameObject* b : blocks) EXPECT_EQ(BlockMaterial(*b), own);
    // The missing colour choice must not disturb the scoring: 1 + 20 + 33 = 54, as with a full
    // list of colours.
    EXPECT_EQ(SnakeController::m_cash, 1 + 2 * 10 + 3 * 11);
}

TEST_F(FinishTest, TheDonutsFlyIntoTheMouthWhileTheLoopGoesOn) {
    StandStill();
    ChainFrontFirst({1, 1});
    // Index 1 is the front of a chain of two. The references are taken before the finish so that
    // both donuts can be followed through their flight.
    GameObject& front = *snake->BodyParts[1];
    GameObject& back = *snake->BodyParts[0];
    // The sequence runs up to its first wait inside this call, which is why the first block can be
    // checked before any frame has passed.
    snake->CompleteLevel();
    EXPECT_EQ(Blocks().size(), 1u) << "the front donut goes at once";
    Run(0.12f);
    EXPECT_EQ(Blocks().size(), 2u) << "the next 0.1 s later";
    // At 0.12 s the second donut has gone while the first is still more than 0.1 from the mouth,
    // so the loop does not wait for a flight to end.
    EXPECT_GT(glm::distance(front.transform().position(), testCube->transform().position()), 0.1f);
    Run(1.0f);
    EXPECT_LT(glm::distance(front.transform().position(), testCube->transform().position()), 1e-3f);
    EXPECT_LT(glm::distance(back.transform().position(), testCube->transform().position()), 1e-3f);
}

TEST_F(FinishTest, APackedDonutsBoxFliesOffToTheSideBeforeTheDonutGoes) {
    StandStill();
    GameObject& donut = AddChainDonut(5, "Dounut_Packed", true);
    // A Ref turns false once its object is destroyed, so the last check can ask whether the box
    // still exists. A plain pointer would dangle there.
    Ref<GameObject> box(&donut.transform().GetChild(Game::DonutChildren::kBox).gameObject());
    snake->CompleteLevel();
    // The box must leave its parent at once, or it would be carried along with the donut instead
    // of flying off by itself.
    EXPECT_EQ(box->transform().parent(), nullptr);
    EXPECT_TRUE(box->GetComponent<Animator>()->enabled());
    EXPECT_TRUE(Blocks().empty()) << "the donut waits 0.3 s for its box";
    // The two steps straddle the 0.3 s wait: no block at 0.28 s, one block at 0.32 s.
    Run(0.28f);
    EXPECT_TRUE(Blocks().empty());
    Run(0.04f);
    EXPECT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(SnakeController::m_cash, 1 + 5 * 10);
    Run(1.0f);
    // The box ends its flight 20 to the side of the mouth and 15 below it. It still exists 1.32 s
    // after the start and must be gone by 1.52 s.
    EXPECT_LT(glm::distance(box->transform().position(), testCube->transform().position() + vec3(20, -15, 0)), 1e-3f);
    Run(0.2f);
    EXPECT_FALSE(box) << "the boxes are cleared before the chewing";
}

TEST_F(FinishTest, DestroyedEntriesAreDroppedWithoutAWait) {
    ChainFrontFirst({2, 9, 3});
    // The chain was appended as 3, 9, 2, so index 1 is the donut worth 9, between two that stay
    // alive.
    world.Destroy(*snake->BodyParts[1]);
    world.Frame(kStep);
    snake->CompleteLevel();
    // If the destroyed entry cost a wait, the second live donut would go only at 0.2 s. Two blocks
    // at 0.12 s show that it is skipped at once.
    Run(0.12f);
    EXPECT_EQ(snake->BodyParts.size(), 2u);
    const std::vector<GameObject*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 2u) << "the gap costs no 0.1 s";
    // The gap uses up no multiplier either: the next live donut gets 11x, and the cash is 1 + 20 +
    // 33 = 54 with nothing for the 9.
    EXPECT_EQ(BlockText(*blocks[1]), "11x");
    EXPECT_EQ(SnakeController::m_cash, 1 + 2 * 10 + 3 * 11);
}

TEST_F(FinishTest, CompletingTwiceStartsOneSequence) {
    ChainFrontFirst({2, 3});
    snake->CompleteLevel();
    snake->CompleteLevel();
    Run(0.5f);
    EXPECT_EQ(Blocks().size(), 2u);
    EXPECT_EQ(SnakeController::m_cash, 1 + 2 * 10 + 3 * 11);
    // The sequence plays this haptic again at its very end, which half a second does not reach, so
    // a count of 2 here would mean a second start.
    EXPECT_EQ(HapticCount(HapticPattern::Success), 1);
}

TEST_F(FinishTest, TheSequenceClosesTheRunAndShowsTheStage) {
    // Everything the finish should switch off is switched on first, so the checks below cannot
    // pass on values that were already right.
    GameConstants::IsPlayerMoving = true;
    snake->MagnetImg->SetActive(true);
    snake->ShieldImg->SetActive(true);
    snake->magnetCollider->SetEnabled(true);
    ChainFrontFirst({1});
    // No frame is stepped after this call: the run has to be closed and the stage shown before
    // CompleteLevel returns.
    snake->CompleteLevel();
    EXPECT_TRUE(snake->finishlineCrossed);
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    EXPECT_FALSE(snake->MagnetImg->activeSelf());
    EXPECT_FALSE(snake->ShieldImg->activeSelf());
    EXPECT_FALSE(snake->magnetCollider->enabled());
    EXPECT_FALSE(cashPanel->activeSelf());
    EXPECT_FALSE(drag->enabled());
    EXPECT_TRUE(stage->activeSelf());
}

TEST_F(FinishTest, AfterEatingTheCharacterChewsThreeTimesThenTheWinScreenOpens) {
    manager->m_currentLevel = 7;
    ChainFrontFirst({2, 3});
    snake->CompleteLevel();
    Run(0.2f);
    EXPECT_FALSE(completionText->gameObject().activeSelf());
    Run(1.02f);  // the loop's last wait and the pause after it
    EXPECT_TRUE(completionText->gameObject().activeSelf());
    EXPECT_EQ(completionText->text, "Level 7  Completed  ");
    // Eaten donuts are hidden but stay in BodyParts. The lambda dereferences each entry, so it
    // relies on none of them having been destroyed.
    EXPECT_TRUE(std::none_of(snake->BodyParts.begin(), snake->BodyParts.end(),
                             [](const Ref<GameObject>& d) { return d->activeSelf(); }));
    ASSERT_GE(follow->targets.size(), 2u);
    EXPECT_EQ(follow->targets[0].get(), &camTarget->transform());
    EXPECT_EQ(follow->targets[1].get(), &camTarget->transform());
    EXPECT_FLOAT_EQ(follow->minDistance, 50);
    EXPECT_EQ(follow->generalOffset, vec3(0, 10, -10));
    EXPECT_TRUE(follow->followTargetsCenter);

    // One chew is 26 steps up and 26 down; a step of 0.01 s or 0.015 s lasts one 0.02 s frame.
    int fullOpens = 0;
    // The mouth is sampled once a frame and compared with the frame before. An opening counts only
    // on the frame that arrives at 100, so staying there for several frames is not counted again.
    float last = Mouth();
    float highest = 0;
    int frames = 0;
    // The loop ends when the completion text is hidden, which marks the end of the chewing. The
    // limit of 1000 frames stops a sequence that never ends from hanging the test.
    while (completionText->gameObject().activeSelf() && frames < 1000) {
        world.Frame(kStep);
        ++frames;
        const float now = Mouth();
        if (now == 100 && last < 100) ++fullOpens;
        // The mouth may move by at most 4 a frame, so it has to glide; a jump straight from 0 to
        // 100 would fail here.
        EXPECT_LE(std::abs(now - last), 4.0f + 1e-4f) << "frame " << frames;
        highest = std::max(highest, now);
        last = now;
    }
    EXPECT_EQ(fullOpens, 3);
    EXPECT_EQ(highest, 100);
    EXPECT_EQ(Mouth(), 0);
    // Three chews of 52 steps at one frame each make 156 frames. The margin of 4 allows for frames
    // spent before the first step and after the last.
    EXPECT_NEAR(frames, 3 * 52, 4);
    EXPECT_TRUE(drag->enabled());
    EXPECT_EQ(HapticCount(HapticPattern::Success), 2) << "at the start and at the end";
    EXPECT_FALSE(Scored()) << "the win screen waits one more second";
    Run(1.02f);
    EXPECT_TRUE(Scored());
}

TEST_F(FinishTest, TheCharactersNameChoosesTheMouthAndHowItStarts) {
    struct Case {
        const char* name;
        int shape;
        float startWeight;
    };
    // The first name starts with its mouth closed and the other two with it fully open; only the
    // last uses shape 2.
    for (const Case& c : {Case{"Character", 0, 0}, Case{"Poppy_Boss", 0, 100}, Case{"Squid_King", 2, 100}}) {
        SCOPED_TRACE(c.name);
        RenameCharacter(c.name);
        snake->finishlineCrossed = false;
        snake->blendShapeIndex = 0;
        // Both shapes start at 50, a weight no case expects, so the 0 or 100 read below must have
        // been written by CompleteLevel.
        faceSkin->SetBlendShapeWeight(0, 50);
        faceSkin->SetBlendShapeWeight(2, 50);
        ChainFrontFirst({1});
        snake->CompleteLevel();
        EXPECT_EQ(snake->blendShapeIndex, c.shape);
        EXPECT_EQ(Mouth(c.shape), c.startWeight);
        // The sequence is stopped before its chain is cleared, so it cannot go on working through
        // a list that is being emptied.
        snake->StopAllCoroutines();
        snake->BodyParts.clear();
        world.Frame(kStep);
    }
}

TEST_F(FinishTest, AnEmptyChainHasTheCustomersShowTheyGotNothing) {
    std::vector<Animator*> customers;
    // LevelPart switches on the first and then the second part tagged "Finish". Their order in the
    // level matters, because the customers react one after the other.
    for (int k = 0; k < 2; ++k)
        customers.push_back(LevelPart("Finish", k).transform().Find("Customer")->GetComponent<Animator>());
    // Counted from here, the first customer reacts at about 1 s, the second by 1.22 s and the text
    // appears by 1.42 s. The text is still up at 4.32 s and gone by 4.52 s, when the next level is
    // stored.
    snake->CompleteLevel();
    EXPECT_TRUE(drag->enabled()) << "the steering is not taken away without donuts";
    Run(0.98f);
    EXPECT_FALSE(customers[0]->GetBool("NoDonut"));
    Run(0.04f);
    EXPECT_TRUE(customers[0]->GetBool("NoDonut"));
    EXPECT_FALSE(customers[1]->GetBool("NoDonut"));
    EXPECT_EQ(snake->DonutTargets.size(), 2u);
    Run(0.2f);
    EXPECT_TRUE(customers[1]->GetBool("NoDonut"));
    EXPECT_FALSE(completionText->gameObject().activeSelf());
    Run(0.2f);
    EXPECT_TRUE(completionText->gameObject().activeSelf());
    Run(2.9f);
    EXPECT_TRUE(completionText->gameObject().activeSelf());
    EXPECT_FALSE(Scored());
    Run(0.2f);
    EXPECT_FALSE(completionText->gameObject().activeSelf());
    EXPECT_TRUE(Scored());
    EXPECT_TRUE(Blocks().empty());
    // Nothing was eaten, so the cash stays at its starting value of 1.
    EXPECT_EQ(SnakeController::m_cash, 1);
}

// --- the better-donut stop

TEST_F(FinishTest, TheFinishLineStopsTheRunForTheOfferOnlyWithAnAdReadyAndTheOfferOn) {
    GameObject& popup = *manager->ui_popupPanel;
    struct Case {
        int midLevelAd;
        bool adReady;
        bool stops;
    };
    // The offer needs both conditions. The second case takes away the ad and the third the offer,
    // and in each the run goes on at its old speed.
    for (const Case& c : {Case{1, true, true}, Case{1, false, false}, Case{0, true, false}}) {
        SCOPED_TRACE(c.midLevelAd * 10 + c.adReady);
        // A case that stops the run leaves the popup open, the player halted and the speeds at 20,
        // so all of these are set again each time.
        popup.SetActive(false);
        GameConstants::IsPlayerMoving = true;
        GameConstants::midLevelAd = c.midLevelAd;
        GameConstants::isRewardedAdReady = c.adReady;
        steering->playerSpeed = steering->bodySpeed = 17;
        snake->ReachFinishLine();
        EXPECT_EQ(GameConstants::IsPlayerMoving, !c.stops);
        EXPECT_EQ(popup.activeSelf(), c.stops);
        // Both speeds rise from 17 to 20 only when the run stops for the offer; otherwise they are
        // left alone.
        EXPECT_FLOAT_EQ(steering->playerSpeed, c.stops ? 20 : 17);
        EXPECT_FLOAT_EQ(steering->bodySpeed, c.stops ? 20 : 17);
    }
}

// --- the revive

class ReviveTest : public FinishTest {
protected:
    // Sets up the state a revive starts from, with the hand's volume and the dragging off, so a
    // test can see Revive switch each one back on.
    ReviveTest() {
        handVolume->SetEnabled(false);
        drag->SetEnabled(false);
        hand->transform().SetPosition({1, 0, 30});
    }
};

TEST_F(ReviveTest, PutsTheRunBackOnTheTrackASecondLaterWithAFreshStartingDonut) {
    auto oldLayer = snake->snakeDonutLayer;
    // The coroutine runs up to its first wait here, so the steering, the new position and the
    // donut can be checked before any frame is stepped.
    snake->StartCoroutine(snake->Revive());
    EXPECT_TRUE(drag->enabled());
    // The hand is moved 4 ahead, from z = 30 to 34, and keeps its x.
    EXPECT_EQ(hand->transform().position(), vec3(1, 0, 34));
    ASSERT_GE(hand->transform().childCount(), 1);
    EXPECT_EQ(hand->transform().GetChild(0).gameObject().name(), "Dounut_Start");
    EXPECT_EQ(hand->transform().GetChild(0).gameObject().tag(), "Coin");
    EXPECT_NE(snake->snakeDonutLayer, oldLayer);
    EXPECT_FALSE(snake->snakeDonutLayer->hasCherry);
    // The checks at 0.98 s and 1.02 s enclose the one-second wait, during which the player stands
    // still and the hand touches nothing.
    Run(0.98f);
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    EXPECT_FALSE(handVolume->enabled());
    Run(0.04f);
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
    EXPECT_TRUE(handVolume->enabled());
}

TEST_F(ReviveTest, KeepsAStartingDonutStillOnTheHand) {
    // With this donut already on the hand, Revive must add no second one and must keep the current
    // layer instead of starting a fresh one.
    GameObject& starter = world.CreateGameObject("Dounut_Start", &hand->transform());
    auto oldLayer = snake->snakeDonutLayer;
    snake->StartCoroutine(snake->Revive());
    EXPECT_EQ(hand->transform().childCount(), 1);
    EXPECT_EQ(&hand->transform().GetChild(0).gameObject(), &starter);
    EXPECT_EQ(snake->snakeDonutLayer, oldLayer);
}

// --- the ending gate

TEST_F(FinishTest, TheEndingGateOpensWhileThePlayerIsInside) {
    GameObject& gate = MakeAt("EndingGate", {0, 0, -200});
    auto& anim = gate.AddComponent<Animator>(MakeController({"OpenGate"}));
    gate.AddComponent<BoxCollider>(vec3(2, 2, 2), vec3(0), true);
    auto& script = gate.AddComponent<Game::EndingGate>();
    script.gateAnim = &anim;
    // The gate is opened by hand first, so finding it closed after one frame proves that the
    // script closes it when it starts.
    anim.SetBool("OpenGate", true);
    world.Frame(kStep);
    EXPECT_FALSE(anim.GetBool("OpenGate")) << "closed when it starts";

    GameObject& visitor = MakeAt("Visitor", {0, 0, -200});
    visitor.AddComponent<BoxCollider>(vec3(1, 1, 1));
    // A kinematic body is not moved by gravity or pushes, so the visitor stays exactly where the
    // test puts it.
    visitor.AddComponent<Rigidbody>().isKinematic = true;
    world.Frame(kStep);
    EXPECT_FALSE(anim.GetBool("OpenGate")) << "only the player opens it";
    // The visitor leaves before it gets the player's tag. The gate reacts to entering, so a tag
    // changed while already inside would not be a new entry.
    visitor.transform().SetPosition({0, 0, -100});
    world.Frame(kStep);

    visitor.SetTag("Player");
    visitor.transform().SetPosition({0, 0, -200});
    world.Frame(kStep);
    EXPECT_TRUE(anim.GetBool("OpenGate"));
    visitor.transform().SetPosition({0, 0, -100});
    world.Frame(kStep);
    EXPECT_FALSE(anim.GetBool("OpenGate"));
}

}  // namespace
}  // namespace chain_test
