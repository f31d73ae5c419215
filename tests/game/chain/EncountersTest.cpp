// What the hand does with the tagged volumes of the track, and the operations the donuts' own
// contacts call: selling, thieves, handovers to customers and the unicorn's reward.

#include <cmath>

#include "engine/graphics/ParticleSystem.h"
#include "game/core/PrefKeys.h"
#include "tests/game/chain/HandRig.h"

namespace chain_test {
namespace {

using Game::prefs::Coins;

// Most tests here pass a volume straight to the hand through Enter or Leave, or call the chain's
// operation themselves, instead of driving the hand there. Money checks count from the starting
// values, 1 in cash and 100 in coins, so a pickup of 2 reads as 3.
class EncountersTest : public HandRig {
protected:
    // A customer at the finish: the "Finish" volume with the handover target, the customer
    // (animated, reaching out with the hand), a flash and a cannon.
    struct Customer {
        GameObject* volume;
        GameObject* target;
        GameObject* customer;
        GameObject* flash;
        GameObject* canon;
        ParticleSystem* particles;
        Animator* animator;
    };

    // The level's `nth` customer.
    Customer LevelCustomer(int nth = 0) {
        Customer c{};
        // Each child below is looked up by name and dereferenced at once, so the level's customer
        // must keep children called Target, Customer, Flash and Cannon.
        c.volume = &LevelPart("Finish", nth);
        Transform& v = c.volume->transform();
        c.target = &v.Find("Target")->gameObject();
        c.customer = &v.Find("Customer")->gameObject();
        c.animator = c.customer->GetComponent<Animator>();
        c.flash = &v.Find("Flash")->gameObject();
        c.canon = &v.Find("Cannon")->gameObject();
        c.particles = c.canon->GetComponentInChildren<ParticleSystem>(true);
        return c;
    }

    // A customer with hand tags the level's customers never carry: the customer object, then
    // each object below the one before.
    Customer MakeCustomer(const std::vector<std::string>& handTags) {
        // Value-initialised, so flash, canon, particles and animator stay null for a customer
        // built here; only volume, target and customer may be used.
        Customer c{};
        c.volume = &Volume("Finish", "Customer");
        Transform& v = c.volume->transform();
        world.CreateGameObject("Base", &v);
        c.target = &world.CreateGameObject("Target", &v);
        c.target->SetTag("Target");
        c.customer = &world.CreateGameObject("Person", &v);
        Transform* parent = &c.customer->transform();
        c.customer->SetTag(handTags[0]);
        for (std::size_t i = 1; i < handTags.size(); ++i) {
            GameObject& part = world.CreateGameObject("Part", parent);
            part.SetTag(handTags[i]);
            parent = &part.transform();
        }
        return c;
    }

    // The level's end line; its lights flicker at the handover.
    GameObject& LevelEndLine() { return LevelPart("EndLine"); }
    GameObject& Lights(GameObject& endLine) { return endLine.transform().Find("Lights")->gameObject(); }

    // The moving flag starts out false, so a test that expects an encounter to stop the run has to
    // call this first, or its check would hold without the encounter doing anything.
    void StartRun() { GameConstants::IsPlayerMoving = true; }
};

// --- the hand's contacts

TEST_F(EncountersTest, ALooseDonutJoinsTheChainAndIsUntagged) {
    GameObject& donut = world.Instantiate(DonutTemplate("Dounut_Loose"), vec3(-50, 0, -50));
    donut.SetTag("Coin");
    // Sound is switched on before the contact because the first check is on the clip that the
    // pickup leaves in the effects source.
    GameConstants::Sound = true;
    Enter(donut);
    EXPECT_EQ(effects->clip, stackAdd);
    ASSERT_EQ(snake->BodyParts.size(), 1u);
    EXPECT_EQ(snake->BodyParts[0].get(), &donut);
    EXPECT_EQ(donut.tag(), "Untagged");
    EXPECT_TRUE(donut.GetComponent<SnakeBody>()->is_attached);
}

TEST_F(EncountersTest, ACashPickupAddsTwoWithAGreenPopupAndVanishes) {
    GameObject& cash = Volume("Cash");
    // The weak handle is taken while the pickup still exists. Destruction takes effect at the end
    // of a frame, so the tag can still be read through `cash` right after the contact, but after
    // the next frame only `ref` may be asked.
    Ref<GameObject> ref(cash);
    Enter(cash);
    EXPECT_EQ(SnakeController::m_cash, 3);
    EXPECT_EQ(cashText->text, "$3");
    EXPECT_EQ(cash.tag(), "Untagged");
    EXPECT_EQ(ShownPopups(), std::vector<std::string>{"+$2"});
    EXPECT_EQ(ShownPopupLabels()[0]->color, (Color{0, 1, 0.0509f, 1}));
    EXPECT_EQ(HapticCount(HapticPattern::MediumImpact), 1);
    world.Frame(kStep);
    EXPECT_FALSE(ref);
}

TEST_F(EncountersTest, AnObstacleTouchedWhileTheRunStandsStillDoesNothing) {
    GameObject& obstacle = Volume("Obstacle");
    Enter(obstacle);
    world.Frame(kStep);
    EXPECT_TRUE(handVolume->enabled());
    EXPECT_TRUE(drag->enabled());
    EXPECT_EQ(shake->magnitude(), 0);
    EXPECT_EQ(HapticCount(HapticPattern::Failure), 0);
    // An ignored obstacle keeps its tag, whereas one broken by the shield is untagged on contact.
    EXPECT_EQ(obstacle.tag(), "Obstacle");
}

TEST_F(EncountersTest, AnObstacleWithoutShieldEndsTheRunAsFailed) {
    // The run has to be moving, because an obstacle met while it stands still is ignored. The
    // shield is simply left off.
    StartRun();
    Enter(Volume("Obstacle"));
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    EXPECT_FALSE(handVolume->enabled());
    EXPECT_FALSE(drag->enabled());
    EXPECT_FLOAT_EQ(shake->magnitude(), 1.5f);
    EXPECT_EQ(HapticCount(HapticPattern::Failure), 1) << "the scene controller's LevelFail ran";
}

TEST_F(EncountersTest, WithTheShieldACubeObstacleVanishesAtOnceWithItsParentsChildTwo) {
    StartRun();
    snake->isShieldActive = true;
    GameObject& holder = world.CreateGameObject("Crusher");
    holder.transform().SetPosition({-300, 0, -300});
    Animator& anim = holder.AddComponent<Animator>(MakeController({}));
    world.CreateGameObject("Frame", &holder.transform());
    // The order of creation sets the child indices: Frame is child 0, the obstacle becomes child 1
    // when it is re-parented, and Piece, created after that, is child 2, the one expected to
    // vanish too. Creating Piece any earlier would put the obstacle at index 2 and leave Piece
    // untested.
    GameObject& obstacle = Volume("Obstacle", "Cube_Obstacle");
    obstacle.transform().SetParent(&holder.transform(), true);
    Ref<GameObject> piece(&world.CreateGameObject("Piece", &holder.transform()));
    Ref<GameObject> ref(obstacle);
    Enter(obstacle);
    EXPECT_FALSE(anim.enabled());
    world.Frame(kStep);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(piece);
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
    EXPECT_TRUE(handVolume->enabled());
    EXPECT_EQ(HapticCount(HapticPattern::Failure), 0);
}

TEST_F(EncountersTest, WithTheShieldAnyOtherObstacleFallsApartAndVanishesTwoSecondsLater) {
    StartRun();
    snake->isShieldActive = true;
    GameObject& obstacle = Volume("Obstacle", "Wall");
    // The bricks are created as bare objects, so a Rigidbody found on them after the contact can
    // only have been added by it.
    GameObject& brick = world.CreateGameObject("Brick", &obstacle.transform());
    world.CreateGameObject("Brick", &obstacle.transform());
    Ref<GameObject> ref(obstacle);
    Enter(obstacle);
    EXPECT_EQ(obstacle.tag(), "Untagged");
    for (Transform* child : obstacle.transform().children()) {
        auto* body = child->gameObject().GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic);
        EXPECT_TRUE(body->useGravity);
    }
    const float y = brick.transform().position().y;
    // The two runs bracket the two-second delay: after 1.9 s the wall must still exist, after 2.1
    // s it must be gone. The margin on each side is several 0.02 s frames, so rounding to whole
    // frames does not matter.
    Run(1.9f);
    EXPECT_TRUE(ref);
    EXPECT_LT(brick.transform().position().y, y) << "the pieces fall";
    Run(0.2f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
}

TEST_F(EncountersTest, ACustomerStopsTheRunHandsTheFrontDonutOverAndStartsTheFinish) {
    StartRun();
    GameObject& donut = AddChainDonut(4);
    Customer c = LevelCustomer();
    // The returned line is not needed here; the call is made so that the end line, whose lights
    // the handover flickers, is in place before the contact.
    LevelEndLine();
    // Enabled beforehand so that finding it disabled afterwards proves the customer's contact did
    // it.
    snake->magnetCollider->SetEnabled(true);
    Enter(*c.volume);
    EXPECT_EQ(c.volume->tag(), "Untagged");
    EXPECT_EQ(c.target->tag(), "Untagged");
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    EXPECT_FALSE(snake->magnetCollider->enabled());
    EXPECT_FALSE(cashPanel->activeSelf());
    EXPECT_TRUE(snake->finishlineCrossed);
    EXPECT_TRUE(snake->BodyParts.empty());
    EXPECT_FALSE(donut.GetComponent<Collider>()->enabled()) << "on its way to the customer";
    EXPECT_EQ(snake->xCount, 2);
    EXPECT_EQ(SnakeController::m_cash, 1 + 4);

    // A fresh donut gives the second contact something to hand over. If the volume were still
    // live, the chain would be empty again, xCount would reach 3 and the cash 1 + 4 + 5 = 10; the
    // untagged volume leaves all three as they were.
    AddChainDonut(5);
    Enter(*c.volume);  // the same customer touched again, by the hand or a donut
    EXPECT_EQ(snake->BodyParts.size(), 1u);
    EXPECT_EQ(snake->xCount, 2);
    EXPECT_EQ(SnakeController::m_cash, 1 + 4);
}

TEST_F(EncountersTest, TheEndOfTheTrackStopsTheRunAdoptsTheStartingDonutAndKeepsItsTag) {
    StartRun();
    // The starter hangs on the hand and is not in the chain yet. Adoption must put it ahead of the
    // donut already there, so it is expected at index 0 of two, and must move it from the hand to
    // the chain's holder.
    GameObject& starter = world.CreateGameObject("Dounut_Start", &hand->transform());
    starter.AddComponent<SnakeBody>();
    AddChainDonut(2);
    GameObject& end = LevelEndLine();
    Enter(end);
    EXPECT_EQ(end.tag(), "EndLine");
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    EXPECT_TRUE(snake->finishlineCrossed);
    ASSERT_EQ(snake->BodyParts.size(), 2u);
    EXPECT_EQ(snake->BodyParts[0].get(), &starter);
    EXPECT_EQ(starter.transform().parent(), &chainHolder->transform());
}

TEST_F(EncountersTest, AChildZeroThatIsNoStartingDonutIsNotAdopted) {
    world.CreateGameObject("Dounut", &hand->transform());  // no "Dounut_"
    Enter(LevelEndLine());
    EXPECT_TRUE(snake->BodyParts.empty());
}

TEST_F(EncountersTest, TheFinishLineIsOnlyUntagged) {
    StartRun();
    GameObject& line = Volume("FinishLine");
    Enter(line);
    EXPECT_EQ(line.tag(), "Untagged");
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
    EXPECT_FALSE(snake->finishlineCrossed);
}

TEST_F(EncountersTest, AMagnetWithoutARewardedAdStartsAtOnce) {
    // No rewarded ad is marked ready, which selects the immediate start; the next test raises that
    // flag and takes the other path.
    StartRun();
    GameObject& magnet = Volume("Magnet");
    Enter(magnet);
    EXPECT_FALSE(magnet.activeSelf());
    EXPECT_EQ(HapticCount(HapticPattern::RigidImpact), 1);
    world.Frame(kStep);
    EXPECT_TRUE(snake->isMagnetic);
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
}

TEST_F(EncountersTest, AMagnetWithARewardedAdReadyStopsTheRunForTheAd) {
    StartRun();
    GameConstants::isRewardedAdReady = true;
    // Raised on purpose: choosing the magnet's ad must clear the revive request, so that only one
    // of the two flags is left standing.
    GameConstants::revive = true;
    GameObject& magnet = Volume("Magnet");
    Enter(magnet);
    world.Frame(kStep);
    EXPECT_FALSE(magnet.activeSelf());
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    EXPECT_TRUE(GameConstants::magnetAd);
    EXPECT_FALSE(GameConstants::revive);
    EXPECT_FALSE(snake->isMagnetic) << "the magnet waits for the ad's reward";
}

TEST_F(EncountersTest, AfterTheFinishMagnetsDropsAndUnicornsAreIgnored) {
    // The flag is set directly instead of through a customer, so nothing else about the finish can
    // explain why the volumes are ignored. Magnet and drop each give a RigidImpact when they work,
    // so the count of 0 at the end covers both.
    snake->finishlineCrossed = true;
    GameObject& magnet = Volume("Magnet");
    GameObject& unicorn = Volume("Unicorn_Button");
    Animator& anim = unicorn.AddComponent<Animator>(MakeController({"Hit"}));
    Enter(magnet);
    Enter(Volume("Drop"));
    Enter(unicorn);
    EXPECT_TRUE(magnet.activeSelf());
    EXPECT_FALSE(snake->gateCrossed);
    EXPECT_FALSE(steering->jump);
    EXPECT_FALSE(anim.GetBool("Hit"));
    EXPECT_EQ(HapticCount(HapticPattern::RigidImpact), 0);
}

TEST_F(EncountersTest, OfTwoDropsEnteredOneAfterTheOtherOnlyTheFirstRaisesTheHand) {
    // Neither drop is left in between, so gateCrossed is still set when the second one is entered.
    // Leaving a drop clears it, and then the next one raises the hand again.
    Enter(Volume("Drop"));
    Enter(Volume("Drop"));
    EXPECT_TRUE(snake->gateCrossed);
    EXPECT_TRUE(steering->jump);
    EXPECT_EQ(HapticCount(HapticPattern::RigidImpact), 1);
}

TEST_F(EncountersTest, TheUnicornPropIsHit) {
    GameObject& unicorn = Volume("Unicorn_Button");
    Animator& anim = unicorn.AddComponent<Animator>(MakeController({"Hit"}));
    Enter(unicorn);
    EXPECT_TRUE(anim.GetBool("Hit"));
}

TEST_F(EncountersTest, UnknownAndNearMissTagsDoNothing) {
    StartRun();
    // Tags must match exactly: these differ from live ones by case, a trailing space, a trailing
    // underscore or an unknown gate name, so folding, trimming or prefix matching would fail here.
    // "Untagged" matters as well, because it is what handled volumes are left with.
    for (const char* tag : {"Untagged", "coin", "Cash ", "Finish_", "Gate_Star"}) {
        GameObject& obj = Volume(tag);
        Enter(obj);
        EXPECT_EQ(obj.tag(), tag);
        EXPECT_TRUE(obj.activeSelf());
    }
    EXPECT_EQ(SnakeController::m_cash, 1);
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
    EXPECT_TRUE(snake->BodyParts.empty());
}

TEST_F(EncountersTest, TheRunningHandPicksUpCashAndHopsOverADropOnTheTrack) {
    GameObject& cash = MakeAt("CashPickup", {0, 0, 3});
    cash.SetTag("Cash");
    cash.AddComponent<BoxCollider>(vec3(1, 1, 1), vec3(0), true);
    GameObject& drop = MakeAt("Gap", {0, 0, 10});
    drop.SetTag("Drop");
    // Four deep around z 10, the drop spans z 8 to 12. Its height of 20 reaches from -10 to 10, so
    // the hand stays inside it while it is raised and leaves it only at the far end.
    drop.AddComponent<BoxCollider>(vec3(10, 20, 4), vec3(0), true);
    StartRun();
    // StepTo takes a time since the world began, not a duration. At 20 a second the hand is near z
    // 6 at 0.3 s, past the cash and short of the drop; near 9 at 0.45 s, inside the drop; near 12
    // at 0.6 s, at its far edge; and well beyond it at 1.5 s.
    StepTo(0.3);  // the hand runs at 20 a second
    EXPECT_EQ(SnakeController::m_cash, 3);
    EXPECT_FALSE(steering->jump);
    StepTo(0.45);
    EXPECT_TRUE(steering->jump);
    EXPECT_TRUE(snake->gateCrossed);
    StepTo(0.6);
    EXPECT_GT(hand->transform().position().y, 0.5f) << "over the gap";
    StepTo(1.5);
    EXPECT_FALSE(steering->jump);
    EXPECT_FALSE(snake->gateCrossed);
    EXPECT_LE(hand->transform().position().y, 0.0f) << "back down after the gap";
}

// --- leaving volumes

TEST_F(EncountersTest, LeavingAnyVolumeResetsTheHandsScale) {
    // All three axes are off 1 by different amounts, so a reset that missed one of them would
    // show.
    hand->transform().SetLocalScale({1.4f, 0.7f, 1.2f});
    Leave(Volume("Untagged"));
    EXPECT_EQ(hand->transform().localScale(), vec3(1, 1, 1));
}

TEST_F(EncountersTest, LeavingAGatePutsTheHandsDonutBackAtHeightPointFourFive) {
    struct Case {
        const char* tag;
        bool lowered;
    };
    // Cash is the control case: leaving it must change neither the donut's height nor gateCrossed.
    // For the gates only y changes, from 2.0 to 0.45, while x 1.5 and z 7 are kept.
    for (const Case& c : {Case{"Gate_Heart", true}, Case{"JuiceGate", true}, Case{"Cash", false}}) {
        GameObject& starter = world.CreateGameObject("Dounut_Start", &hand->transform());
        // The hand's donut is recognised as its child 0 with a name starting "Dounut_", so the
        // starter has to be moved to the front.
        starter.transform().SetAsFirstSibling();
        starter.transform().SetPosition({1.5f, 2.0f, 7.0f});
        snake->gateCrossed = true;
        Leave(Volume(c.tag));
        const vec3 expected = c.lowered ? vec3(1.5f, 0.45f, 7.0f) : vec3(1.5f, 2.0f, 7.0f);
        EXPECT_EQ(starter.transform().position(), expected) << c.tag;
        EXPECT_EQ(snake->gateCrossed, !c.lowered) << c.tag;
        world.Destroy(starter);
        // Destruction waits for the end of a frame; without this step the old starter would still
        // hang on the hand when the next case creates its own.
        world.Frame(kStep);
    }
}

TEST_F(EncountersTest, LeavingADropLowersTheHandPointTwoSecondsLater) {
    GameObject& drop = Volume("Drop");
    Enter(drop);
    Leave(drop);
    // The two effects of leaving are timed apart: gateCrossed clears at once, while jump holds for
    // 0.2 s. The checks fall just short of that, at 0.18 s, and just past it, at 0.22 s.
    EXPECT_FALSE(snake->gateCrossed);
    Run(0.18f);
    EXPECT_TRUE(steering->jump);
    Run(0.04f);
    EXPECT_FALSE(steering->jump);
    Enter(Volume("Drop"));
    EXPECT_TRUE(steering->jump) << "the next drop raises the hand again";
}

// --- selling and thieves

TEST_F(EncountersTest, SellingADonutPaysItsPriceInCashAndCoinsAndSendsItFlying) {
    AddChainDonut(2);
    GameObject& sold = AddChainDonut(5);
    AddChainDonut(3);
    Ref<GameObject> ref(sold);
    // The middle of three is sold, so the prices 2, 5, 3 must become 2, 3: the right entry is
    // removed and the others keep their order.
    snake->SellDonut(1, {1, 0, 0});
    EXPECT_EQ(SnakeController::m_cash, 1 + 5);
    EXPECT_EQ(cashText->text, "$6");
    EXPECT_EQ(Coins.Get(), 100 + 5);
    EXPECT_EQ(ShownPopups(), std::vector<std::string>{"+$5"});
    ASSERT_EQ(snake->BodyParts.size(), 2u);
    EXPECT_EQ(snake->BodyParts[0]->GetComponent<SnakeBody>()->m_price, 2);
    EXPECT_EQ(snake->BodyParts[1]->GetComponent<SnakeBody>()->m_price, 3);
    EXPECT_EQ(sold.transform().parent(), nullptr);
    auto* body = sold.GetComponent<Rigidbody>();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_FALSE(sold.GetComponent<Collider>()->enabled());
    const vec3 before = sold.transform().position();
    Run(1.0f);
    const vec3 moved = sold.transform().position() - before;
    // The tolerance of 0.1 leaves room for one frame more or less of flight, which is 3.5 * 0.02 =
    // 0.07.
    EXPECT_NEAR(moved.x, 3.5f, 0.1f) << "flies straight along dir at 3.5 a second";
    EXPECT_NEAR(moved.y, 0, 1e-4);
    Run(1.1f);
    // Some 2.1 s have passed since the sale, so the object may be gone and only the weak handle
    // can be asked, no longer `sold`.
    EXPECT_FALSE(ref);
}

TEST_F(EncountersTest, AThiefTakesTheDonutIntoItsHandAndItsPriceFromTheCash) {
    SnakeController::m_cash = 10;
    AddChainDonut(2);
    GameObject& grabbed = AddChainDonut(4);
    // The claw is a separate object, not a child of the thief, so the donut can only end up under
    // it if it is found by its tag.
    GameObject& thiefHand = MakeAt("ThiefClaw", {-3, 2, 40});
    thiefHand.SetTag("ThiefHand");
    GameObject& thief = MakeAt("Thief", {-3, 0, 40});
    Animator& anim = thief.AddComponent<Animator>(MakeController({"Eat"}));
    snake->GrabDonut(grabbed, thief);
    EXPECT_EQ(snake->BodyParts.size(), 1u);
    EXPECT_EQ(grabbed.transform().parent(), &thiefHand.transform());
    EXPECT_EQ(grabbed.transform().position(), thiefHand.transform().position());
    EXPECT_TRUE(anim.GetBool("Eat"));
    EXPECT_EQ(SnakeController::m_cash, 6);
    EXPECT_EQ(ShownPopups(), std::vector<std::string>{"-$4"});
    EXPECT_EQ(ShownPopupLabels()[0]->color, (Color{1, 0, 0, 1}));
}

TEST_F(EncountersTest, AThiefStillTakesThePriceOfADonutNoLongerInTheChain) {
    // Starting from 10 keeps the loss visible: 10 - 3 = 7. The chain's own donut must stay, since
    // the stolen one was never in it.
    SnakeController::m_cash = 10;
    AddChainDonut(2);
    GameObject& loose = world.Instantiate(DonutTemplate("Dounut_Loose"), vec3(0, 0, 60));
    loose.GetComponent<SnakeBody>()->m_price = 3;
    GameObject& thief = MakeAt("Thief", {0, 0, 60});
    snake->GrabDonut(loose, thief);  // no thief's hand in this level either
    EXPECT_EQ(snake->BodyParts.size(), 1u);
    EXPECT_EQ(SnakeController::m_cash, 7);
    EXPECT_EQ(loose.transform().position(), vec3(0, 0, 60));
}

// --- handovers at the finish

TEST_F(EncountersTest, AHandoverPaysTheDonutAndSendsItToTheTargetInTheCustomersHand) {
    AddChainDonut(2);
    GameObject& donut = AddChainDonut(6);
    Customer c = LevelCustomer();
    LevelEndLine();
    // Noted before the handover because the target is moved under another parent; both the
    // target's own place and the donut's destination are checked against it.
    const vec3 targetAt = c.target->transform().position();
    snake->PassDonut(1, *c.target);
    EXPECT_EQ(snake->BodyParts.size(), 1u);
    EXPECT_EQ(SnakeController::m_cash, 1 + 6);
    EXPECT_EQ(ShownPopups(), std::vector<std::string>{"+$6"});
    EXPECT_EQ(snake->xCount, 2);
    EXPECT_FALSE(donut.GetComponent<Collider>()->enabled());
    EXPECT_FALSE(donut.GetComponent<Rigidbody>()->useGravity);
    EXPECT_EQ(c.target->transform().parent()->gameObject().tag(), "Hand")
        << "under the last \"Hand\" examined; the last object of the customer is not examined";
    EXPECT_EQ(c.target->transform().position(), targetAt) << "re-parenting keeps the target where it was";
    world.Frame(kStep);
    EXPECT_TRUE(c.animator->IsInState("GetDonut"));
    Run(1.0f);
    EXPECT_LT(glm::distance(donut.transform().position(), targetAt), 1e-3f);
}

TEST_F(EncountersTest, TheTargetStaysPutWhenOnlyTheCustomersLastObjectIsAHand) {
    // The only Hand is the deepest object, the one the search leaves out, so no new parent is
    // found and the target stays under the volume.
    Customer c = MakeCustomer({"Untagged", "Untagged", "Hand"});
    Transform* before = c.target->transform().parent();
    AddChainDonut(1);
    snake->PassDonut(0, *c.target);
    EXPECT_EQ(c.target->transform().parent(), before);
}

TEST_F(EncountersTest, OnlyTheFirstHandoverMovesTheCameraAndCentresTheHand) {
    Customer first = LevelCustomer(0);
    Customer second = LevelCustomer(1);
    LevelEndLine();
    AddChainDonut(1);
    AddChainDonut(1);
    hand->transform().SetPosition({3, 0, 0});
    snake->PassDonut(0, *first.target);
    EXPECT_TRUE(follow->endView);
    EXPECT_FLOAT_EQ(follow->minDistance, 15);
    EXPECT_EQ(follow->generalOffset, vec3(0, 18, -15));
    Run(0.06f);
    EXPECT_NEAR(hand->transform().position().x, 0, 1e-4);

    // These values differ from the ones the first handover sets, so a second camera move would
    // overwrite them and show up.
    follow->minDistance = 6;
    follow->generalOffset = {1, 2, 3};
    hand->transform().SetPosition({2, 0, 0});
    // Index 0 again, because the first handover removed its donut and the remaining one moved up.
    snake->PassDonut(0, *second.target);
    Run(0.06f);
    EXPECT_FLOAT_EQ(follow->minDistance, 6);
    EXPECT_EQ(follow->generalOffset, vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(hand->transform().position().x, 2);
}

TEST_F(EncountersTest, AHandoverWithNoSuchDonutStillFiresTheCustomersCannonAndFlashButPaysNothing) {
    AddChainDonut(3);
    Customer c = LevelCustomer();
    GameObject& end = LevelEndLine();
    snake->MagnetImg->SetActive(true);
    // The chain holds one donut, so index 5 names none. The customer's side of the handover must
    // still run, while the chain, the cash, xCount and the pop-ups stay untouched.
    snake->PassDonut(5, *c.target);
    EXPECT_EQ(snake->objectToFlicker.get(), &Lights(end));
    EXPECT_EQ(c.target->tag(), "Untagged");
    EXPECT_FALSE(snake->MagnetImg->activeSelf());
    EXPECT_FALSE(drag->enabled());
    EXPECT_TRUE(rigAnimator->GetBool("End"));
    EXPECT_EQ(snake->BodyParts.size(), 1u);
    EXPECT_EQ(SnakeController::m_cash, 1);
    EXPECT_EQ(snake->xCount, 1);
    EXPECT_TRUE(ShownPopups().empty());
    world.Frame(kStep);
    EXPECT_TRUE(c.particles->isPlaying());
    EXPECT_FALSE(c.flash->activeSelf());
    // One frame of 0.02 s has passed already, so this check falls at about 0.08 s, between the
    // switch on at 0.05 s and the switch off at 0.10 s; the next falls at about 0.14 s.
    Run(0.06f);
    EXPECT_TRUE(c.flash->activeSelf()) << "on after 0.05 s";
    Run(0.06f);
    EXPECT_FALSE(c.flash->activeSelf()) << "and off again 0.05 s later";
    Run(0.5f);
    EXPECT_NEAR(c.canon->transform().localScale().x, 1, 1e-5) << "the cannon's punch returns to rest";
    EXPECT_FALSE(c.animator->IsInState("GetDonut"));
}

// --- the unicorn's reward

TEST_F(EncountersTest, TheUnicornRewardsFourLooseDonutsAtTheFixedOffsets) {
    const vec3 at{2, 3, 50};
    snake->UnicornHitted(at);
    // Coin is the tag of a loose donut the hand can pick up, so finding the rewards by it also
    // shows that they can join the chain.
    std::vector<GameObject*> made = world.FindGameObjectsWithTag("Coin");
    ASSERT_EQ(made.size(), 4u);
    const vec3 offsets[] = {{-1, -0.5f, -1}, {1.5f, 1, 2}, {-2.5f, 0, 1.5f}, {0, 0.5f, 5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(made[i]->name(), snake->changePrefab[Game::DonutShapes::kDough].name());
        EXPECT_EQ(made[i]->transform().position(), at + offsets[i]) << i;
    }
    // The donuts start at heights 2.5, 4, 3 and 3.5 and must all be at 0.4 one frame after a full
    // second. With x and z unchanged, each has come straight down.
    Run(1.02f);
    for (int i = 0; i < 4; ++i) {
        const vec3 p = made[i]->transform().position();
        EXPECT_NEAR(p.y, 0.4f, 1e-4) << i;
        EXPECT_FLOAT_EQ(p.x, (at + offsets[i]).x);
        EXPECT_FLOAT_EQ(p.z, (at + offsets[i]).z);
        EXPECT_NEAR(made[i]->transform().localScale().x, 1, 1e-5) << "the punch is over";
    }
}

}  // namespace
}  // namespace chain_test
