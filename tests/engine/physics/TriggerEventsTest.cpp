/*
 * Checks which collider pairs send trigger events, to which objects, in what order, and what
 * happens when one side leaves physics. Boxes built by AddBox record what they hear in a log as
 * "who enter other" or "who exit other"; a test moves or switches them, runs steps and compares
 * the text from TakeLog. TakeLog also empties the log, so each comparison covers just the steps
 * since the last one. Within a pair, the expected lists put the side created first ahead of the
 * other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_test;

namespace {

class TriggerEventsTest : public PhysicsFixture {};

TEST_F(TriggerEventsTest, APassageSendsOneEnterAndOneExitEachSide) {
    BoxCollider& mover = AddBox(world, "mover", {0, 0, -3}, true, Body::Kinematic);
    AddBox(world, "gate", {0, 0, 0}, true);
    int enterStep = -1, exitStep = -1;
    for (int step = 0; step <= 24; ++step) {
        // Quarter steps are exact in float, so the mover meets the gate at exactly z = -1 and
        // still touches it at z = 1 in step 16. Faces that just meet therefore count as contact.
        mover.transform().SetPosition({0, 0, -3 + 0.25f * step});
        StepFrames();
        Log log = TakeLog();
        // Steps without events are skipped; a step that has some must match one of the two
        // complete logs, so an event reaching just one side fails.
        if (log.empty()) continue;
        if (log == Log{"mover enter gate", "gate enter mover"}) {
            EXPECT_EQ(enterStep, -1) << "entered twice";
            enterStep = step;
        } else if (log == Log{"mover exit gate", "gate exit mover"}) {
            EXPECT_EQ(exitStep, -1) << "left twice";
            exitStep = step;
        } else {
            ADD_FAILURE() << "unexpected events at step " << step << ": " << ::testing::PrintToString(log);
        }
    }
    // Unit boxes touch from |z| = 1 inwards: z = -1 is step 8, z = 1.25 (apart again) step 17.
    EXPECT_EQ(enterStep, 8);
    EXPECT_EQ(exitStep, 17);
}

struct Side {
    bool trigger;
    Body body;
    // The default lets most cases leave the flag out and name it only where detection is off.
    bool detectCollisions = true;
};

struct RuleCase {
    const char* name;
    Side a, b;
    bool reports;
};

class TriggerRuleTest : public PhysicsFixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(TriggerRuleTest, PairsReportOnlyWithATriggerAndABody) {
    const RuleCase& c = GetParam();
    // The boxes overlap by half along x in each case, so the outcome depends on the sides'
    // settings alone.
    for (auto [name, side, x] : {std::tuple{"a", c.a, 0.0f}, std::tuple{"b", c.b, 0.5f}}) {
        BoxCollider& box = AddBox(world, name, {x, 0, 0}, side.trigger, side.body);
        // A side made with Body::None has no Rigidbody and so no flag to set.
        if (auto* rb = box.GetComponent<Rigidbody>()) rb->detectCollisions = side.detectCollisions;
    }
    // The second step shows that a pair still in contact does not report its enter again.
    StepFrames(2);
    EXPECT_EQ(TakeLog(), c.reports ? (Log{"a enter b", "b enter a"}) : Log{});
}

// The last two cases belong together: with its only body not detecting, a pair is silent, but a
// second body that does detect makes it report, even though that body's collider is solid.
INSTANTIATE_TEST_SUITE_P(
    Rules, TriggerRuleTest,
    ::testing::Values(
        RuleCase{"TwoStaticTriggers", {true, Body::None}, {true, Body::None}, false},
        RuleCase{"KinematicTriggerAndStaticTrigger", {true, Body::Kinematic}, {true, Body::None}, true},
        RuleCase{"StaticTriggerAndSolidBody", {true, Body::None}, {false, Body::Kinematic}, true},
        RuleCase{"DynamicTriggerAndSolidStatic", {true, Body::Dynamic}, {false, Body::None}, true},
        RuleCase{"TwoSolidBodies", {false, Body::Kinematic}, {false, Body::Dynamic}, false},
        RuleCase{"SolidBodyAndSolidStatic", {false, Body::Kinematic}, {false, Body::None}, false},
        RuleCase{"BodyWithoutDetectCollisions", {true, Body::Kinematic, false}, {true, Body::None}, false},
        RuleCase{"OneOfTwoBodiesDetects", {true, Body::Kinematic, false}, {false, Body::Kinematic}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerEventsTest, ABodyOnAParentMakesItsChildrenReportAndHearsTheirEvents) {
    GameObject& hand = world.CreateGameObject("hand");
    hand.AddComponent<Rigidbody>().isKinematic = true;
    hand.AddComponent<TriggerLog>();
    // This box covers z from -1.5 to -0.5 and the magnet's area -0.5 to 2.5, so they meet at -0.5.
    // Only the shared body keeps them quiet.
    auto& own = hand.AddComponent<BoxCollider>(vec3(1), vec3(0, 0, -1), true);
    GameObject& magnet = world.CreateGameObject("magnet", &hand.transform());
    magnet.AddComponent<TriggerLog>();
    // Touches the hand's own collider, but the two share a body and ignore each other.
    auto& area = magnet.AddComponent<BoxCollider>(vec3(1, 1, 3), vec3(0, 0, 1), true);
    EXPECT_EQ(own.attachedRigidbody(), hand.GetComponent<Rigidbody>());
    EXPECT_EQ(area.attachedRigidbody(), hand.GetComponent<Rigidbody>());

    StepFrames();
    EXPECT_EQ(TakeLog(), Log{});

    // At z from 1.5 to 2.5 the coin lies inside the magnet's area and away from the hand's own
    // box. It is solid, so the magnet's trigger is what makes the pair report.
    AddBox(world, "coin", {0, 0, 2}, false);
    StepFrames();
    // The magnet's contact reaches the magnet's object and the body's object.
    EXPECT_EQ(TakeLog(), (Log{"magnet enter coin", "hand enter coin", "coin enter magnet"}));

    // A collider on the body's own object: its object hears it once.
    AddBox(world, "gem", {0, 0, -2}, false);
    StepFrames();
    EXPECT_EQ(TakeLog(), (Log{"hand enter gem", "gem enter hand"}));
}

TEST_F(TriggerEventsTest, ExitsAreSentBeforeEntersOfTheSameStep) {
    // The later gate is created first, so in creation order its events would come first.
    AddBox(world, "gate2", {0, 0, 2}, true);
    AddBox(world, "gate1", {0, 0, 0}, true);
    BoxCollider& mover = AddBox(world, "mover", {0, 0, 0}, true, Body::Kinematic);
    StepFrames();
    EXPECT_EQ(TakeLog(), (Log{"gate1 enter mover", "mover enter gate1"}));
    // A single jump ends one contact and starts another in the same step. Sorting by creation
    // alone would put the gate2 lines first.
    mover.transform().SetPosition({0, 0, 2});
    StepFrames();
    EXPECT_EQ(TakeLog(), (Log{"gate1 exit mover", "mover exit gate1", "gate2 enter mover", "mover enter gate2"}));
}

struct LeaveCase {
    const char* name;
    // Takes the mover, or the parent above it, out of physics while it still overlaps the gate.
    std::function<void(World&, GameObject& mover)> leave;
    std::function<void(World&, GameObject& mover)> comeBack;  // empty: gone for good
};

class LeavingTest : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTest, LeavingPhysicsEndsThePairWithoutAnExitAndComingBackEntersAgain) {
    GameObject& holder = world.CreateGameObject("holder");
    BoxCollider& mover = AddBox(world, "mover", {0, 0, 0}, true, Body::Kinematic);
    // The parent lets a case act on the mover from above, by deactivating or destroying the
    // holder.
    mover.transform().SetParent(&holder.transform());
    AddBox(world, "gate", {0, 0, 0.5f}, true);
    StepFrames();
    ASSERT_EQ(TakeLog().size(), 2u);

    GetParam().leave(world, mover.gameObject());
    StepFrames(3);
    EXPECT_EQ(TakeLog(), Log{}) << "still overlapping, but no exit";
    // An empty function marks the cases that destroy something. They must return here, because the
    // mover's collider no longer exists for the lines below.
    if (!GetParam().comeBack) {
        EXPECT_EQ(world.GetSystem<Physics>().contactCount(), 0u);
        return;
    }
    GetParam().comeBack(world, mover.gameObject());
    // Two steps, so that a second enter for the same overlap would show up in the log.
    StepFrames(2);
    EXPECT_EQ(TakeLog(), (Log{"mover enter gate", "gate enter mover"}));
    // Ends the new contact by movement, which shows that the pair is tracked normally again and
    // does send its exits.
    mover.transform().SetPosition({0, 0, 5});
    StepFrames();
    EXPECT_EQ(TakeLog(), (Log{"mover exit gate", "gate exit mover"}));
}

void SetColliderEnabled(GameObject& o, bool e) { o.GetComponent<BoxCollider>()->SetEnabled(e); }

// Three ways can be undone and three destroy something. Passing nullptr gives an empty
// std::function, which the test reads as no way back.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTest,
    ::testing::Values(
        LeaveCase{"DisableCollider", [](World&, GameObject& o) { SetColliderEnabled(o, false); },
                  [](World&, GameObject& o) { SetColliderEnabled(o, true); }},
        LeaveCase{"DeactivateObject", [](World&, GameObject& o) { o.SetActive(false); },
                  [](World&, GameObject& o) { o.SetActive(true); }},
        LeaveCase{"DeactivateParent", [](World&, GameObject& o) { o.transform().parent()->gameObject().SetActive(false); },
                  [](World&, GameObject& o) { o.transform().parent()->gameObject().SetActive(true); }},
        LeaveCase{"DestroyObject", [](World& w, GameObject& o) { w.Destroy(o); }, nullptr},
        LeaveCase{"DestroyParent", [](World& w, GameObject& o) { w.Destroy(o.transform().parent()->gameObject()); },
                  nullptr},
        LeaveCase{"DestroyCollider", [](World& w, GameObject& o) { w.Destroy(*o.GetComponent<BoxCollider>()); },
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerEventsTest, DisableAndEnableWithinAFrameIsAFreshContact) {
    BoxCollider& mover = AddBox(world, "mover", {0, 0, 0}, true, Body::Kinematic);
    AddBox(world, "gate", {0, 0, 0.5f}, true);
    StepFrames();
    TakeLog();
    // No step runs between the two calls, so physics must notice the change without ever stepping
    // with the collider off. The old pair then ends without an exit and a new enter follows.
    mover.SetEnabled(false);
    mover.SetEnabled(true);
    StepFrames();
    // Which side hears first after the switch is left open here.
    EXPECT_THAT(TakeLog(), ::testing::UnorderedElementsAre("mover enter gate", "gate enter mover"));
}

// Removes the other side in the middle of event delivery, as pickups do.
class Eater : public Component {
public:
    // Selects how the other object goes: deactivating it works at once, while a destroyed one
    // stays present until the frame ends. The two tests below depend on that difference.
    bool deactivate = false;
    void OnTriggerEnter(Collider& other) override {
        if (deactivate)
            other.gameObject().SetActive(false);
        else
            world().Destroy(other.gameObject());
    }
};

TEST_F(TriggerEventsTest, DestroyingTheOtherInsideEnterIsSafeAndEndsThePairQuietly) {
    BoxCollider& hand = AddBox(world, "hand", {0, 0, -5}, true, Body::Kinematic);
    hand.gameObject().AddComponent<Eater>();
    // A Ref turns false once its object is destroyed, so the coins can still be asked about after
    // the frame.
    Ref<GameObject> coins[] = {&AddBox(world, "coin1", {0, 0, 0}, true).gameObject(),
                               &AddBox(world, "coin2", {0, 0, 0.5f}, true).gameObject()};
    // At z = 0.25 the hand overlaps both coins, at 0 and 0.5. No step has run yet, so both
    // contacts begin in the first step of the frame below.
    hand.transform().SetPosition({0, 0, 0.25f});
    // Three physics steps in one frame: the coins are still present for the later two.
    world.Frame(0.06f);
    // Each coin still hears its own enter although the hand has already asked for its destruction,
    // and the two later steps add no events.
    EXPECT_EQ(TakeLog(), (Log{"hand enter coin1", "coin1 enter hand", "hand enter coin2", "coin2 enter hand"}));
    EXPECT_FALSE(coins[0]);
    EXPECT_FALSE(coins[1]);
    // Moving away from where the coins were would bring out an exit if a pair had been left
    // behind.
    hand.transform().SetPosition({0, 0, 10});
    StepFrames(2);
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_EQ(world.GetSystem<Physics>().contactCount(), 0u);
}

TEST_F(TriggerEventsTest, AColliderTakenOutDuringDeliveryHearsNothingMore) {
    BoxCollider& hand = AddBox(world, "hand", {0, 0, 0}, true, Body::Kinematic);
    hand.gameObject().AddComponent<Eater>().deactivate = true;
    GameObject& coin = AddBox(world, "coin", {0, 0, 0}, true).gameObject();
    StepFrames();
    // The hand hears the pair first and deactivates the coin, so the coin's own enter is dropped.
    EXPECT_EQ(TakeLog(), Log{"hand enter coin"});
    // Brings the coin back into the same overlap. The hand hears a new enter and deactivates it
    // again, so the coin stays silent this time too.
    coin.SetActive(true);
    StepFrames();
    EXPECT_EQ(TakeLog(), Log{"hand enter coin"}) << "back while overlapping: a fresh contact";
}

TEST_F(TriggerEventsTest, AColliderWithANonFinitePositionReportsNothingAndSpoilsNothing) {
    // Comparisons with NaN are false, so using it as a sort key would break the ordering std::sort
    // requires and could misplace other colliders as well.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AddBox(world, "before", {0, 0, -1}, true);
    // A trigger with a body would report against any of these boxes, so it is the position alone
    // that keeps it silent. It is created between the other boxes rather than last.
    AddBox(world, "lost", {0, 0, nan}, true, Body::Kinematic);
    AddBox(world, "far", {0, 0, 5}, true, Body::Kinematic);
    // Starts out of reach, so the first step sends nothing and the log below holds only what the
    // two moves cause.
    BoxCollider& mover = AddBox(world, "mover", {0, 0, 30}, true, Body::Kinematic);
    StepFrames();
    // Everything sorts and sweeps around the lost one: the mover still finds both boxes.
    mover.transform().SetPosition({0, 0, -1});
    StepFrames();
    mover.transform().SetPosition({0, 0, 5});
    StepFrames();
    EXPECT_EQ(TakeLog(), (Log{"before enter mover", "mover enter before", "before exit mover",
                              "mover exit before", "far enter mover", "mover enter far"}));
}

}  // namespace
