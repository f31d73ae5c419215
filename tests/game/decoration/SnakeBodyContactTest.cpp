// What a chained donut does when its volume meets the track: the table of tags, first match wins,
// and the leave handling that releases the gate latch.

#include <algorithm>
#include <vector>

#include "engine/graphics/Animator.h"
#include "engine/tween/Tween.h"
#include "game/decoration/TriggerScript.h"
#include "tests/game/decoration/DonutFixture.h"

namespace decoration_test {
namespace {

// Remembers every donut handed to it.
class RecordingGate : public Game::TriggerScript {
public:
    // Replaces the decoration step with a note of the call, so the tests see whether the donut was
    // handed over without any layer changing it.
    void AddLayer(GameObject& obj) override { seen.push_back(&obj); }
    // A donut handed over twice is listed twice, so the size counts calls. The world owns the
    // objects.
    std::vector<GameObject*> seen;
};

class SnakeBodyContactTest : public DecorationTest {
protected:
    // A volume with the two children the finish and sell contacts read (the target and the
    // point a sold donut flies towards).
    GameObject& TrackObject(const std::string& tag, const std::string& name = "Volume") {
        GameObject& obj = Volume(tag, name);
        // Created first so that it becomes child 0, since the children are addressed by index. The
        // offset keeps the two points apart.
        world.CreateGameObject("Child0", &obj.transform()).transform().SetLocalPosition({2, 0, 0});
        world.CreateGameObject("Child1", &obj.transform());
        return obj;
    }

    // A gate volume that records the donuts it is asked to decorate.
    RecordingGate& Gate(const std::string& tag) { return Volume(tag, "Gate").AddComponent<RecordingGate>(); }

    // Asks for the enabled flag because a donut taken out of play keeps its collider, only
    // switched off.
    bool ColliderOn(SnakeBody& donut) { return donut.GetComponent<Collider>()->enabled(); }
};

TEST_F(SnakeBodyContactTest, ALooseDonutIgnoresEveryContact) {
    // MakeDonut does not attach the donut, while ChainDonut does. That flag is what this test is
    // about.
    SnakeBody& loose = MakeDonut();
    GameObject& cash = TrackObject("Cash");
    RecordingGate& gate = Gate("Gate");
    // Compared with the value found at the start, so the test does not depend on what that value
    // is.
    const int before = SnakeController::m_cash;
    Enter(loose, cash);
    Enter(loose, gate.gameObject());
    EXPECT_EQ(cash.tag(), "Cash");
    EXPECT_EQ(SnakeController::m_cash, before);
    EXPECT_TRUE(gate.seen.empty());
}

TEST_F(SnakeBodyContactTest, ALooseDonutMetOnTheTrackIsUntaggedOnceTheChainHasIt) {
    SnakeBody& donut = ChainDonut();
    SnakeBody& loose = MakeDonut();
    loose.gameObject().SetTag("Coin");
    // The chained donut handles the contact and the loose one is the other side. Once its tag is
    // gone, a second contact no longer matches as a coin.
    Enter(donut, loose.gameObject());
    EXPECT_EQ(loose.gameObject().tag(), "Untagged");
    EXPECT_EQ(LastEffect(), manager->s_stackAdd);
}

TEST_F(SnakeBodyContactTest, CashPaysTwoAndVanishes) {
    SnakeBody& donut = ChainDonut();
    GameObject& cash = TrackObject("Cash");
    // The reference turns false when the object is destroyed, so it can be asked after the frame,
    // when a plain C++ reference would dangle.
    Ref<GameObject> ref(cash);
    SnakeController::m_cash = 5;
    Enter(donut, cash);
    // The tag goes at once although the object lives until the frame ends, so a second donut
    // touching it in between is not paid again.
    EXPECT_EQ(cash.tag(), "Untagged");
    EXPECT_EQ(SnakeController::m_cash, 7);
    EXPECT_EQ(HapticsOf(HapticPattern::MediumImpact), 1);
    world.Frame(world.frameTime);
    EXPECT_FALSE(ref);
}

TEST_F(SnakeBodyContactTest, WithTheShieldACharacterKeepsItsTagAndColliderAndOnlyItsParentStopsAnimating) {
    chain->isShieldActive = true;
    SnakeBody& donut = ChainDonut();
    GameObject& parent = world.CreateGameObject("Crowd");
    Animator& parentAnimator = parent.AddComponent<Animator>();
    // Has the same Obstacle tag as the knife in the next test, yet has to take another path.
    GameObject& character = TrackObject("Obstacle", "CharacterChef");
    Animator& ownAnimator = character.AddComponent<Animator>();
    // Parented before the contact, because the handler looks for the Animator to stop on the
    // parent.
    character.transform().SetParent(&parent.transform());
    Enter(donut, character);
    EXPECT_FALSE(parentAnimator.enabled());
    EXPECT_TRUE(ownAnimator.enabled());
    EXPECT_EQ(character.tag(), "Obstacle");
    EXPECT_TRUE(character.GetComponent<Collider>()->enabled());
    // The shield also protects the donut: it stays in the chain, where an unshielded one would be
    // cut.
    EXPECT_TRUE(donut.is_attached);
}

TEST_F(SnakeBodyContactTest, WithTheShieldAnyOtherObstacleFallsApartAndIsGoneASecondLater) {
    chain->isShieldActive = true;
    SnakeBody& donut = ChainDonut();
    GameObject& obstacle = Volume("Obstacle", "Knife");
    std::vector<Rigidbody*> pieces;
    for (const char* name : {"Blade", "Handle"}) {
        GameObject& piece = world.CreateGameObject(name, &obstacle.transform());
        Rigidbody& body = piece.AddComponent<Rigidbody>();
        // Kinematic pieces ignore forces. Clearing the flag on contact is what lets them fall.
        body.isKinematic = true;
        pieces.push_back(&body);
    }
    // The counterpart without children has nothing to break into, so it only loses its tag.
    GameObject& bare = Volume("Obstacle", "Post");
    Ref<GameObject> obstacleRef(obstacle), bareRef(bare);

    Enter(donut, obstacle);
    Enter(donut, bare);
    EXPECT_EQ(obstacle.tag(), "Untagged");
    for (Rigidbody* piece : pieces) EXPECT_FALSE(piece->isKinematic);
    // The two steps bracket the one-second delay: the obstacle is still there at 0.9 and gone at
    // 1.1.
    world.Step(0.9f);
    EXPECT_TRUE(obstacleRef);
    world.Step(0.2f);
    EXPECT_FALSE(obstacleRef);
    EXPECT_TRUE(bareRef) << "an obstacle without children stays";
    EXPECT_EQ(bare.tag(), "Untagged");
}

TEST_F(SnakeBodyContactTest, WithoutTheShieldAnObstacleCutsTheDonutAndShakesTheCamera) {
    SnakeBody& donut = ChainDonut();
    GameObject& obstacle = TrackObject("Obstacle", "CharacterChef");
    Enter(donut, obstacle);
    EXPECT_EQ(LastEffect(), manager->s_knifeCut);
    EXPECT_GT(shake->magnitude(), 0);
    // The tag stays, so the same obstacle can go on to cut the donuts behind this one.
    EXPECT_EQ(obstacle.tag(), "Obstacle");
}

TEST_F(SnakeBodyContactTest, AMagnetWithNoAdReadyStartsAtOnceWithoutStoppingTheRun) {
    GameConstants::IsPlayerMoving = true;
    SnakeBody& donut = ChainDonut();
    GameObject& magnet = TrackObject("Magnet");
    // isRewardedAdReady is left at its start value here. The next test sets it and takes the other
    // path.
    Enter(donut, magnet);
    EXPECT_FALSE(magnet.activeSelf());
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
    EXPECT_FALSE(GameConstants::magnetAd);
    EXPECT_EQ(HapticsOf(HapticPattern::RigidImpact), 1);
}

TEST_F(SnakeBodyContactTest, AMagnetWithAnAdReadyStopsTheRunForTheAd) {
    GameConstants::IsPlayerMoving = true;
    GameConstants::isRewardedAdReady = true;
    // Set to true so that the clearing below is visible. The ad must be taken as one for the
    // magnet and not for a revive.
    GameConstants::revive = true;
    SnakeBody& donut = ChainDonut();
    GameObject& magnet = TrackObject("Magnet");
    Enter(donut, magnet);
    EXPECT_FALSE(magnet.activeSelf());
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    EXPECT_FALSE(GameConstants::revive);
    EXPECT_TRUE(GameConstants::magnetAd);
}

// With no scene controller to show the ad, the magnet starts at once, as it does for the hand.
TEST_F(SnakeBodyContactTest, AMagnetWithAnAdReadyButNoControllerStartsAtOnce) {
    GameConstants::IsPlayerMoving = true;
    GameConstants::isRewardedAdReady = true;
    // Only the static handle is cleared. With an ad ready but no one to show it, stopping the run
    // would leave the player standing still.
    Game::GameManager::inst = nullptr;
    SnakeBody& donut = ChainDonut();
    GameObject& magnet = TrackObject("Magnet");
    Enter(donut, magnet);
    EXPECT_FALSE(magnet.activeSelf());
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
    EXPECT_FALSE(GameConstants::magnetAd);
}

TEST_F(SnakeBodyContactTest, TheFinishVolumesAreUntaggedWithTheirHaptic) {
    struct Case {
        const char* tag;
        HapticPattern haptic;
        int haptics;
    };
    for (const Case& c : {Case{"Finish", HapticPattern::RigidImpact, 1}, Case{"EndLine", HapticPattern::MediumImpact, 1},
                          Case{"FinishLine", HapticPattern::MediumImpact, 0}}) {
        SCOPED_TRACE(c.tag);
        // The haptics list grows across the loop, and two of the cases use the same pattern, so it
        // is emptied for each.
        Haptics::state().ClearPlayed();
        SnakeBody& donut = ChainDonut();
        GameObject& volume = TrackObject(c.tag);
        Enter(donut, volume);
        EXPECT_EQ(volume.tag(), "Untagged");
        // FinishLine expects a count of 0: it is untagged like the others but must play no medium
        // impact.
        EXPECT_EQ(HapticsOf(c.haptic), c.haptics);
    }
}

TEST_F(SnakeBodyContactTest, ADropLatchesAndIsRefusedWhileLatchedOrShielded) {
    SnakeBody& donut = ChainDonut();
    GameObject& drop = TrackObject("Drop");
    // Starts a tween so that there is one to stop when the drop is met.
    Tween::PunchScale(donut.transform(), vec3(0.6f), 0.5f);
    Enter(donut, drop);
    EXPECT_TRUE(donut.once_gate);
    EXPECT_FALSE(Tween::IsTweening(donut.transform())) << "its tweens are stopped";
    EXPECT_EQ(HapticsOf(HapticPattern::RigidImpact), 1);

    // The count stays at 1, which shows that the latch turned the second contact away before its
    // haptic.
    Enter(donut, drop);  // still latched
    EXPECT_EQ(HapticsOf(HapticPattern::RigidImpact), 1);

    // A new donut with no latch, so that the shield alone can be the reason for the refusal.
    SnakeBody& shielded = ChainDonut();
    chain->isShieldActive = true;
    Enter(shielded, drop);
    EXPECT_FALSE(shielded.once_gate);
    EXPECT_EQ(HapticsOf(HapticPattern::RigidImpact), 1);
}

TEST_F(SnakeBodyContactTest, AGateLatchBlocksADropMetBeforeTheGateIsLeft) {
    SnakeBody& donut = ChainDonut();
    // Decorating the donut is what latches it here. The test never sets once_gate itself.
    donut.AddCherry();
    Haptics::state().ClearPlayed();
    // Read after the cherry is added, so the comparison covers the drop alone.
    const int price = donut.m_price;
    Enter(donut, TrackObject("Drop"));
    EXPECT_EQ(HapticsOf(HapticPattern::RigidImpact), 0);
    EXPECT_EQ(donut.m_price, price);
}

TEST_F(SnakeBodyContactTest, ASellPointTakesTheDonutOutOfPlay) {
    SnakeBody& donut = ChainDonut();
    // Gives the donut a tag to lose, or the check for Untagged could pass without the contact
    // doing anything.
    donut.gameObject().SetTag("Coin");
    Tween::PunchScale(donut.transform(), vec3(0.6f), 0.5f);
    // A sold donut still exists at this point. It leaves the chain, and its collider goes off so
    // that it meets nothing more on its way.
    Enter(donut, TrackObject("Sell"));
    EXPECT_EQ(donut.gameObject().tag(), "Untagged");
    EXPECT_FALSE(donut.is_attached);
    EXPECT_FALSE(ColliderOn(donut));
    EXPECT_FALSE(Tween::IsTweening(donut.transform()));
    EXPECT_GT(shake->magnitude(), 0);
}

TEST_F(SnakeBodyContactTest, AShopSwallowsTheDonut) {
    SnakeBody& donut = ChainDonut();
    Ref<GameObject> ref(donut.gameObject());
    Enter(donut, TrackObject("Shop"));
    // The destruction takes effect with the frame, so the reference is asked only afterwards.
    world.Frame(world.frameTime);
    EXPECT_FALSE(ref);
}

TEST_F(SnakeBodyContactTest, AThiefGrabsTheDonutAndBothLoseTheirTags) {
    SnakeBody& donut = ChainDonut();
    donut.gameObject().SetTag("Coin");
    GameObject& thief = TrackObject("Thief");
    // Both sides lose their tags in the same contact, so this thief cannot take a second donut.
    Enter(donut, thief);
    EXPECT_EQ(thief.tag(), "Untagged");
    EXPECT_EQ(donut.gameObject().tag(), "Untagged");
    EXPECT_FALSE(donut.is_attached);
    EXPECT_FALSE(ColliderOn(donut));
    EXPECT_EQ(HapticsOf(HapticPattern::RigidImpact), 1);
    EXPECT_EQ(LastEffect(), manager->s_thief);
}

TEST_F(SnakeBodyContactTest, APackedDonutIsLeftAloneByThievesAndGates) {
    SnakeBody& donut = ChainDonut();
    donut.is_packed = true;
    GameObject& thief = TrackObject("Thief");
    RecordingGate& gate = Gate("Gate");
    Enter(donut, thief);
    Enter(donut, gate.gameObject());
    // The thief keeps its tag and so can still grab another donut that is not packed.
    EXPECT_EQ(thief.tag(), "Thief");
    EXPECT_TRUE(donut.is_attached);
    EXPECT_TRUE(gate.seen.empty());
}

TEST_F(SnakeBodyContactTest, GatesAndPackVolumesGetTheDonutUnlessItIsLatched) {
    SnakeBody& donut = ChainDonut();
    for (const char* tag : {"Gate", "Gate_Star", "JuiceGate", "Pack"}) {
        SCOPED_TRACE(tag);
        RecordingGate& gate = Gate(tag);
        // Unlatched for each tag, because the end of the previous turn leaves the latch set.
        donut.once_gate = false;
        Enter(donut, gate.gameObject());
        ASSERT_EQ(gate.seen.size(), 1u);
        EXPECT_EQ(gate.seen[0], &donut.gameObject());
        // Set by hand, as the recording gate does not decorate and so does not latch the donut.
        // The size staying at 1 shows the refusal.
        donut.once_gate = true;
        Enter(donut, gate.gameObject());
        EXPECT_EQ(gate.seen.size(), 1u);
    }
    // Tags with more text around Gate are accepted above, but a longer form of Pack is not.
    RecordingGate& other = Gate("Packing");
    donut.once_gate = false;
    Enter(donut, other.gameObject());
    EXPECT_TRUE(other.seen.empty()) << "only the exact tag \"Pack\" counts";
}

TEST_F(SnakeBodyContactTest, LeavingAGateReleasesTheLatchAndPutsTheDonutBackAtItsHeight) {
    SnakeBody& donut = ChainDonut();
    // The height 0.2 differs from the 0.45 a gate restores, so the two kinds of exit can be told
    // apart.
    donut.transform().SetPosition({1, 0.2f, 9});
    donut.transform().SetLocalScale(vec3(1.4f));
    donut.once_gate = true;
    // Leaving a drop resets the scale from 1.4 to 1 but touches neither the latch nor the height.
    Exit(donut, TrackObject("Drop"));
    EXPECT_EQ(donut.transform().localScale(), vec3(1)) << "any volume resets the scale";
    EXPECT_TRUE(donut.once_gate) << "only a gate releases the latch";
    EXPECT_EQ(donut.transform().position().y, 0.2f);

    Exit(donut, TrackObject("Gate_Heart"));
    EXPECT_FALSE(donut.once_gate);
    // Only the height changes. The x of 1 and the z of 9 have to survive, or the donut would jump
    // along the track.
    EXPECT_EQ(donut.transform().position(), vec3(1, 0.45f, 9));
}

TEST_F(SnakeBodyContactTest, LeavingKeepsTheScaleWhileTheChainAsksForIt) {
    // While this is set the chain is in charge of the scale, and an exit that reset it to 1 would
    // undo that.
    chain->changeScale = true;
    SnakeBody& donut = ChainDonut();
    donut.transform().SetLocalScale(vec3(1.4f));
    Exit(donut, TrackObject("Gate"));
    EXPECT_EQ(donut.transform().localScale(), vec3(1.4f));
}

}  // namespace
}  // namespace decoration_test

namespace decoration_test {
namespace {

// The chain's operations reached through a donut's contacts act on that donut's own place.
class ChainPlaceTest : public SnakeBodyContactTest {
protected:
    ChainPlaceTest() {
        // The fixture has removed the starting donut, so these three hold places 0, 1 and 2 and
        // the list below matches the chain.
        for (int i = 0; i < 3; ++i) donuts.push_back(&ChainDonut());
    }
    // Compares addresses, so a new donut with the same name does not count as the old one.
    bool InChain(SnakeBody* donut) const {
        const auto& parts = chain->BodyParts;
        return std::any_of(parts.begin(), parts.end(), [&](const auto& p) { return p == &donut->gameObject(); });
    }
    // Plain pointers in chain order. They do not keep a donut alive, so an entry has to be
    // replaced when its donut is taken.
    std::vector<SnakeBody*> donuts;
};

TEST_F(ChainPlaceTest, CuttingSellingAndThievesTakeTheDonutThatMetThem) {
    for (const char* tag : {"Obstacle", "Drop", "Sell", "Thief"}) {
        SCOPED_TRACE(tag);
        // The middle one is used because code that took the first or the last donut by mistake
        // would pass with an end.
        SnakeBody* middle = donuts[1];
        ASSERT_EQ(chain->BodyParts.size(), 3u);
        Enter(*middle, TrackObject(tag));
        EXPECT_EQ(chain->BodyParts.size(), 2u);
        EXPECT_FALSE(InChain(middle));
        EXPECT_TRUE(InChain(donuts[0]) && InChain(donuts[2]));
        // Refills the chain for the next tag. After the middle donut goes, the chain is first,
        // third; the new one joins at the end, and the swap makes it first, new, third, in step
        // with donuts.
        donuts[1] = &ChainDonut();
        std::swap(chain->BodyParts[1], chain->BodyParts[2]);
    }
}

TEST_F(ChainPlaceTest, FryingAndReshapingWorkOnTheDonutsOwnPlace) {
    // Frying switches this donut from material 0 to material 1. Its neighbour keeps the dough,
    // which shows that the place was worked out from the donut itself.
    donuts[1]->Fry();
    EXPECT_EQ(donuts[1]->GetComponent<MeshRenderer>()->sharedMaterial(), chain->donutMaterial[1]);
    EXPECT_EQ(donuts[0]->GetComponent<MeshRenderer>()->sharedMaterial(), doughMaterial);

    // Kept before the reshape, because ChangeShape puts another donut in this one's place.
    const Game::DonutLayerRef record = donuts[2]->donutLayer;
    donuts[2]->ChangeShape(7);
    ASSERT_EQ(chain->BodyParts.size(), 3u);
    EXPECT_FALSE(InChain(donuts[2]));
    // Looks the new donut up by place: it must stand at 2, where the old one was, and the chain
    // must still have three.
    SnakeBody* fresh = chain->BodyParts[2]->GetComponent<SnakeBody>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->donutLayer, record);
    // The new donut starts latched, so a gate it is still inside cannot decorate it again until it
    // leaves.
    EXPECT_TRUE(fresh->once_gate);
}

}  // namespace
}  // namespace decoration_test
