/*
 * Runs an animator through small state machines and checks the state it is in, the events it fires
 * and the warnings it logs. A test fills the fixture's controller with parameters, states and
 * transitions, calls Start() to put an animator for it on the object, then sets parameters or
 * calls Play and lets the world run by Frame or Step. Events given by name reach the Listener on
 * the same object, which keeps them in order of arrival. Malformed controllers are tested apart,
 * without a world, through Validate().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/graphics/Animator.h"

using namespace engine;

namespace {

// Receives animation events by name and writes down each one it gets.
class Listener : public Component {
public:
    std::vector<std::string> calls;
    // Optional; runs inside the handler of Stop, so a test can act on the animator while it is
    // still delivering events.
    std::function<void()> onStop;
    // The handlers capture the name as a pointer. That holds after the loop because it points to a
    // string literal, which lives as long as the program.
    Listener() {
        for (const char* m : {"A", "B", "Hit", "Done"}) RegisterMethod(m, [this, m] { calls.push_back(m); });
        RegisterMethod("Stop", [this] {
            calls.push_back("Stop");
            if (onStop) onStop();
        });
    }
    int Count(const std::string& m) const { return int(std::count(calls.begin(), calls.end(), m)); }
};

// Members are initialised in the order they are declared, so world has to stand before obj, which
// is made from it. The listener is added here, before any animator exists.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest()
        : controller(std::make_shared<AnimatorController>("Test")), obj(world.CreateGameObject("Prop")) {
        listener = &obj.AddComponent<Listener>();
        // The log is shared by the whole program, so messages of earlier tests must go before a
        // test looks for its own.
        Debug::Clear();
    }
    // Adds the animator once the controller is set up.
    Animator& Start() {
        animator = &obj.AddComponent<Animator>(controller);
        return *animator;
    }
    World world;
    std::shared_ptr<AnimatorController> controller;
    GameObject& obj;
    Listener* listener;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolParameterSwitchesStatesBothWays) {
    controller->AddBool("OpenGate");
    controller->AddState("Closed", 1, true);
    controller->AddState("Open", 1, true);
    // One bool drives both directions: If lets the gate open while it is true, IfNot lets it close
    // while it is false.
    controller->AddTransition("Closed", "Open").If("OpenGate");
    controller->AddTransition("Open", "Closed").IfNot("OpenGate");
    Animator& a = Start();
    EXPECT_EQ(a.currentStateName(), "Closed") << "the first state is the default";
    world.Step(0.5f);
    EXPECT_EQ(a.currentStateName(), "Closed");
    a.SetBool("OpenGate", true);
    world.Frame(world.frameTime);
    EXPECT_EQ(a.currentStateName(), "Open");
    EXPECT_TRUE(a.GetBool("OpenGate"));
    a.SetBool("OpenGate", false);
    world.Frame(world.frameTime);
    EXPECT_EQ(a.currentStateName(), "Closed");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
    controller->AddTrigger("GetDonut");
    controller->AddState("Idle", 1, true);
    controller->AddState("Take", 0.5f);
    controller->AddTransition("Idle", "Take").If("GetDonut");
    // Exit time counts in lengths of the clip, so 1.0 is the end of the 0.5 s state and the step
    // of 0.6 s below runs past it.
    controller->AddTransition("Take", "Idle").ExitTime(1.0f);
    Animator& a = Start();
    world.Frame(world.frameTime);

    a.SetTrigger("GetDonut");
    a.SetTrigger("GetDonut");  // setting it twice is still one trigger
    world.Frame(world.frameTime);
    EXPECT_EQ(a.currentStateName(), "Take");
    world.Step(0.6f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    world.Step(1.0f);
    EXPECT_EQ(a.currentStateName(), "Idle") << "the trigger was used up";

    a.SetTrigger("GetDonut");
    // Withdraws the trigger before a frame has seen it, so no transition fires.
    a.ResetTrigger("GetDonut");
    world.Frame(world.frameTime);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

// A disabled animator still takes parameters but does not evaluate transitions. The trigger
// therefore stays set through the half second and fires on the first frame after enabling.
TEST_F(AnimatorTest, TriggerSetWhileDisabledWaitsForTheAnimator) {
    controller->AddTrigger("Plate");
    controller->AddState("Idle", 1, true);
    controller->AddState("Shake", 1, true);
    controller->AddTransition("Idle", "Shake").If("Plate");
    Animator& a = Start();
    world.Frame(world.frameTime);
    a.SetEnabled(false);
    a.SetTrigger("Plate");
    world.Step(0.5f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.SetEnabled(true);
    world.Frame(world.frameTime);
    EXPECT_EQ(a.currentStateName(), "Shake");
}

TEST_F(AnimatorTest, ExitTimeHoldsATransitionBackUntilTheStateHasPlayedThatMuch) {
    controller->AddBool("Go");
    controller->AddState("Intro", 1.0f);
    controller->AddState("Loop", 1.0f, true);
    // Both parts must hold. On a clip of 1 s the exit time 0.75 falls at 0.75 s, between the
    // checks at 0.7 s and 0.8 s.
    controller->AddTransition("Intro", "Loop").ExitTime(0.75f).If("Go");
    Animator& a = Start();
    a.SetBool("Go", true);
    world.Step(0.7f);
    EXPECT_EQ(a.currentStateName(), "Intro") << "conditions hold but the exit time is not reached";
    world.Step(0.1f);
    EXPECT_EQ(a.currentStateName(), "Loop");

    // Conditions that come true only after the exit time fire at once.
    a.Play("Intro");
    // Go is still true from the first half and has to be cleared before the step, or Intro would
    // leave again at its exit time.
    a.SetBool("Go", false);
    world.Step(2.0f);
    EXPECT_EQ(a.currentStateName(), "Intro");
    EXPECT_GT(a.normalizedTime(), 1.9f) << "a clip that does not loop keeps counting past its end";
    a.SetBool("Go", true);
    world.Frame(world.frameTime);
    EXPECT_EQ(a.currentStateName(), "Loop");
}

TEST_F(AnimatorTest, NumberConditionsCompareWithTheirThreshold) {
    controller->AddFloat("Walk", -0.1f);
    controller->AddInt("Stage");
    controller->AddState("Idle", 1, true);
    controller->AddState("Walking", 1, true);
    controller->AddState("Cheer", 1, true);
    controller->AddTransition("Idle", "Walking").Greater("Walk", 0.1f);
    controller->AddTransition("Walking", "Idle").Less("Walk", 0.1f);
    controller->AddAnyStateTransition("Cheer").Equals("Stage", 3);
    controller->AddTransition("Cheer", "Idle").NotEqual("Stage", 3);
    Animator& a = Start();
    EXPECT_FLOAT_EQ(a.GetFloat("Walk"), -0.1f) << "parameters start at their defaults";

    struct Step {
        float walk;
        int stage;
        const char* state;
    };
    // Each row starts from the state the row before left. Walk at 0.05 is below the threshold and
    // stays Idle, and 4 starts Walking. Stage 3 leads to Cheer from whatever state is current. In
    // the fourth row Stage 2 ends Cheer, and the state is Idle although Walk is still 4, so that
    // frame takes one transition and not a second one on to Walking. By the last row Walk is back
    // at 0 and Idle stays.
    for (Step s : {Step{0.05f, 0, "Idle"},
                   {4.0f, 0, "Walking"},
                   {4.0f, 3, "Cheer"},
                   {4.0f, 2, "Idle"},
                   {0.0f, 2, "Idle"}}) {
        a.SetFloat("Walk", s.walk);
        a.SetInteger("Stage", s.stage);
        world.Frame(world.frameTime);
        EXPECT_EQ(a.currentStateName(), s.state) << "Walk " << s.walk << ", Stage " << s.stage;
    }
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnStateUnlessAllowed) {
    controller->AddBool("Hit");
    controller->AddState("Idle", 1, true);
    controller->AddState("Hit", 1, true);
    controller->AddAnyStateTransition("Hit").If("Hit");
    Animator& a = Start();
    a.SetBool("Hit", true);
    world.Step(0.5f);
    EXPECT_EQ(a.currentStateName(), "Hit");
    // The bool stays true, so the transition's condition holds on every frame. Entering Hit anew
    // each time would keep the state time near zero instead of letting it reach about 0.5 s.
    EXPECT_GT(a.stateTime(), 0.4f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAndAgainEachLoop) {
    controller->AddState("Spin", 1.0f, true).Event(0.25f, "A");
    controller->AddState("Once", 1.0f).Event(0.5f, "B");
    Animator& a = Start();
    // Stops short of the fourth pass's event, which would come at 3.25 s.
    world.Step(3.1f);
    EXPECT_EQ(listener->Count("A"), 3);  // 0.25, 1.25, 2.25

    a.Play("Once");
    world.Step(5.0f);
    EXPECT_EQ(listener->Count("B"), 1) << "a clip that does not loop fires its events once";
}

TEST_F(AnimatorTest, EventsAtTheStartAndEndOfAClipFireOnEveryPass) {
    controller->AddState("Swing", 0.5f, true).Event(0.0f, "A").Event(0.5f, "B");
    Animator& a = Start();
    world.Frame(world.frameTime);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"A"})) << "entering a state fires its time-0 events";
    // The clip ends at 0.5 s and 1.0 s. Each time the end event B fires and then A for the new
    // pass, which with the A from entering makes three A and two B.
    world.Step(1.0f);
    EXPECT_EQ(listener->Count("A"), 3);
    EXPECT_EQ(listener->Count("B"), 2);
    EXPECT_EQ(a.currentStateName(), "Swing");
}

TEST_F(AnimatorTest, AFrameThatJumpsOverEventsFiresEachInTimeOrder) {
    // The events are added latest first, to show that they fire by their time and not by the order
    // they were added.
    controller->AddState("Spin", 1.0f, true).Event(0.8f, "B").Event(0.2f, "A");
    Animator& a = Start();
    a.useUnscaledTime = true;  // scaled frames are capped, unscaled ones are not
    // One frame covers two and a half passes: A at 0.2, B at 0.8, A at 1.2, B at 1.8 and A at 2.2.
    // The next B would be at 2.8.
    world.Frame(2.5f);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"A", "B", "A", "B", "A"}));
}

TEST_F(AnimatorTest, LongFrameRunsThroughExitTimeAndEventsOfTheHitClip) {
    // The unicorn's hit: an event part way, another at the end, then back to idle.
    controller->AddBool("Hit");
    controller->AddState("Idle", 1, true);
    controller->AddState("Hit", 1.2f).Event(0.5f, "Hit").Event(1.2f, "Done");
    controller->AddTransition("Idle", "Hit").If("Hit");
    Animator& a = Start();
    world.Frame(world.frameTime);
    a.SetBool("Hit", true);
    world.Frame(world.frameTime);
    // Ends the test if the state is wrong, as the long frame below means something only when it
    // starts in Hit.
    ASSERT_EQ(a.currentStateName(), "Hit");
    a.useUnscaledTime = true;
    // The frame is far longer than the 1.2 s clip. Both events still fire once, including the one
    // that lies exactly on the clip's end.
    world.Frame(3.0f);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Hit", "Done"}));
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndFiresNothing) {
    controller->AddState("Spin", 1.0f, true).Event(0.5f, "A");
    Animator& a = Start();
    world.Step(0.25f);
    float before = a.stateTime();

    a.SetEnabled(false);
    world.Step(2.0f);
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_FLOAT_EQ(a.stateTime(), before);

    // The animator is enabled again but its object is now inactive; it needs both to run.
    obj.SetActive(false);
    a.SetEnabled(true);
    world.Step(2.0f);
    EXPECT_TRUE(listener->calls.empty()) << "an inactive object's animator does not run either";

    obj.SetActive(true);
    // The time stood at 0.25 s, so 0.3 s more takes it over the event at 0.5 s. The seconds spent
    // disabled or inactive do not count.
    world.Step(0.3f);
    EXPECT_EQ(listener->Count("A"), 1) << "it goes on from where it stopped";
}

TEST_F(AnimatorTest, EventCanCallAFunctionThatPassesAValue) {
    std::vector<int> reached;
    auto& swing = controller->AddState("Swing", 1.0f, true);
    // Zones 2, 3 and 4 fall at 0.25, 0.5 and 0.75 s, all inside the step of 0.8 s. The zone is
    // captured by value because the loop variable is gone when the event fires.
    for (int zone : {2, 3, 4})
        swing.Event(0.25f * float(zone - 1), [&reached, zone](GameObject& o) {
            EXPECT_EQ(o.name(), "Prop");
            reached.push_back(zone);
        });
    Start();
    world.Step(0.8f);
    EXPECT_EQ(reached, (std::vector<int>{2, 3, 4}));
    // An event that holds a function needs no registered method, so the warning about a missing
    // receiver must not appear.
    EXPECT_FALSE(Debug::Contains("has no receiver"));
}

// The warning comes when the event is reached, at 0.1 s, and names the event, the state and the
// object.
TEST_F(AnimatorTest, EventWithoutAReceiverIsReported) {
    controller->AddState("Idle", 1.0f).Event(0.1f, "Nobody");
    Start();
    world.Step(0.2f);
    EXPECT_TRUE(Debug::Contains("AnimationEvent 'Nobody' of state 'Idle' on 'Prop' has no receiver"));
}

// One frame of 0.5 s covers both events, but the handler of the first disables the animator. The
// rest of the frame must then be dropped, so the animator has to look at its own state again after
// a handler returns.
TEST_F(AnimatorTest, HandlerThatStopsTheAnimatorEndsTheStep) {
    controller->AddState("Spin", 1.0f, true).Event(0.2f, "Stop").Event(0.4f, "B");
    Animator& a = Start();
    listener->onStop = [&a] { a.SetEnabled(false); };
    a.useUnscaledTime = true;
    world.Frame(0.5f);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Stop"}));
}

TEST_F(AnimatorTest, PlaySwitchesStateOnTheNextStep) {
    controller->AddState("Idle", 1, true);
    controller->AddState("Dance", 2, true).Event(1.0f, "A");
    Animator& a = Start();
    world.Frame(world.frameTime);
    // The start is given as a share of the clip: 0.5 of 2 s is 1 s. The call only notes the
    // request, and the switch comes with the next frame.
    a.Play("Dance", 0.5f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    world.Frame(world.frameTime);
    EXPECT_EQ(a.currentStateName(), "Dance");
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"A"})) << "started at 1 s, on its event";

    // An unknown name is reported by the call itself, with no frame needed.
    a.Play("Nowhere");
    EXPECT_TRUE(Debug::Contains("has no state 'Nowhere'"));
}

TEST_F(AnimatorTest, SpeedsScaleStateTimeAndPoseFollowsIt) {
    // The state's own speed of 2 and the animator's 0.5 multiply to 1, so half a second of world
    // time is half a second of state time and the pose stands at 45 degrees. The later 5 s run far
    // past the clip's end, yet the pose is given no more than 1 and stays at 90.
    controller->AddState("Open", 1.0f, false, 2.0f).Pose([](GameObject& o, float t) {
        o.transform().SetLocalEulerAngles({0, 90 * t, 0});
    });
    Animator& a = Start();
    a.speed = 0.5f;
    world.Step(0.5f);
    EXPECT_NEAR(a.stateTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(obj.transform().localEulerAngles().y, 45, 0.1f);
    world.Step(5.0f);
    EXPECT_NEAR(obj.transform().localEulerAngles().y, 90, 0.1f) << "a finished clip holds its last pose";
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndDoNothing) {
    controller->AddBool("Eat");
    controller->AddState("Idle", 1, true);
    Animator& a = Start();
    a.SetBool("NoDonut", true);
    EXPECT_TRUE(Debug::Contains("'Prop' has no parameter 'NoDonut'"));
    EXPECT_FALSE(a.GetBool("NoDonut"));
    // Eat is a bool, and a float is not converted for it: the call logs a warning and the value
    // stays false. Reading an unknown parameter as a bool gives false too.
    a.SetFloat("Eat", 1);
    EXPECT_TRUE(Debug::Contains("the parameter 'Eat' of 'Prop' is of another type"));
    EXPECT_FALSE(a.GetBool("Eat"));
    EXPECT_TRUE(a.HasParameter("Eat"));
}

TEST(AnimatorControllerTest, MalformedControllersAreRefusedWithTheFaultNamed) {
    struct Case {
        // Text that the exception's message must contain, so a controller refused for some other
        // reason does not pass.
        const char* fault;
        std::function<void(AnimatorController&)> build;
    };
    const Case cases[] = {
        {"the state 'Gone' does not exist",
         [](AnimatorController& c) { c.AddTransition("Idle", "Gone").If("B"); }},
        {"the parameter 'Missing' does not exist",
         [](AnimatorController& c) { c.AddTransition("Idle", "Idle").If("Missing"); }},
        {"the condition Greater does not suit the parameter 'B'",
         [](AnimatorController& c) { c.AddTransition("Idle", "Idle").Greater("B", 1); }},
        {"the condition IfNot does not suit the parameter 'T'",
         [](AnimatorController& c) { c.AddTransition("Idle", "Idle").IfNot("T"); }},
        {"neither conditions nor an exit time",
         [](AnimatorController& c) { c.AddTransition("Idle", "Idle"); }},
        {"event 'Late' at 2.000000 s lies outside its clip",
         [](AnimatorController& c) { c.AddState("Short", 1).Event(2, "Late"); }},
        {"state 'Bad' has a negative length", [](AnimatorController& c) { c.AddState("Bad", -1); }},
        {"the default state 'Nope' does not exist", [](AnimatorController& c) { c.SetDefaultState("Nope"); }},
    };
    // Every case starts from a sound controller with a bool, a trigger and one state, then adds a
    // single fault. The build step runs outside the try block, so the fault must be accepted while
    // building and found only by Validate().
    for (const Case& c : cases) {
        auto controller = std::make_shared<AnimatorController>("Gate");
        controller->AddBool("B");
        controller->AddTrigger("T");
        controller->AddState("Idle", 1, true);
        c.build(*controller);
        try {
            controller->Validate();
            ADD_FAILURE() << "accepted: " << c.fault;
        } catch (const std::invalid_argument& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("animator 'Gate'"), std::string::npos) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }

    // Duplicate names are refused by the adding call itself, without Validate(). Parameters share
    // one set of names whatever their type, so a float cannot reuse the name of a bool.
    AnimatorController dup("Dup");
    dup.AddBool("X");
    EXPECT_THROW(dup.AddFloat("X"), std::invalid_argument);
    dup.AddState("S", 1);
    EXPECT_THROW(dup.AddState("S", 2), std::invalid_argument);
}

}  // namespace
