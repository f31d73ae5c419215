/*
 * Starts coroutines and named timers on one component, moves the world on by frames or by seconds,
 * and checks what has run and how many routines remain. A started routine runs at once up to its
 * first wait, after which the world resumes it when that wait is over. The tests then cover what
 * ends a routine and what does not: its object, its component, a stop by name or handle, or an
 * error. Timers follow other rules than routines, and the last tests set these apart. Routines
 * written as lambdas refer to locals of the test, so those locals have to last as long as the
 * routine runs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Runner : public Component {
public:
    Runner() {
        // Names are tied to functions here, and StartCoroutine and Invoke find them by these
        // strings. Each start by name calls Count again and so gets a routine of its own.
        RegisterRoutine("Count", [this] { return Count(); });
        RegisterMethod("Ping", [this] { ++pings; });
    }
    Routine Count() {
        // Has no end of its own, so it goes on until something stops it, and ticks tells how often
        // it has been resumed.
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine WaitThenMark(float seconds) {
        co_await WaitForSeconds(seconds);
        markedAt = world().time().frameCount();
    }
    int ticks = 0;
    int pings = 0;
    // -1 means the wait has not ended yet, as no frame has that number.
    std::int64_t markedAt = -1;
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() { world.frameTime = 1.0f / 60.0f; }
    World world;
    // Declared after world because its initializer uses it; members are built in the order of
    // their declaration.
    Runner& runner = world.CreateGameObject("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenOncePerFrame) {
    runner.StartCoroutine("Count");
    EXPECT_EQ(runner.ticks, 1);
    world.Frame(world.frameTime);
    world.Frame(world.frameTime);
    // One tick from the start itself and one from each of the two frames.
    EXPECT_EQ(runner.ticks, 3);
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFirstFrameAtOrPastTheWait) {
    // 0.05 s at 60 frames a second is exactly three frames.
    runner.StartCoroutine(runner.WaitThenMark(0.05f));
    // Steps six frames, twice what the wait needs, so resuming a frame late would leave 4 in
    // markedAt and not just look unfinished.
    world.Step(0.1f);
    EXPECT_EQ(runner.markedAt, 3);
}

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroWhileRealtimeWaitsGoOn) {
    bool scaled = false, realtime = false;
    auto waitScaled = [&]() -> Routine {
        co_await WaitForSeconds(0.1f);
        scaled = true;
    };
    auto waitRealtime = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        realtime = true;
    };
    world.time().timeScale = 0;
    runner.StartCoroutine(waitScaled());
    runner.StartCoroutine(waitRealtime());
    // Half a second of frames still runs at scale 0. The realtime wait of 0.1 s ends in it, while
    // the scaled one has not advanced at all.
    world.Step(0.5f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(realtime);
    world.time().timeScale = 1;
    world.Step(0.2f);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedAndDoesNotComeBack) {
    runner.StartCoroutine("Count");
    runner.gameObject().SetActive(false);
    world.Step(0.1f);
    runner.gameObject().SetActive(true);
    world.Step(0.1f);
    // The one tick is from the start. Deactivating ended the routine, so neither the frames with
    // the object off nor those after it came back added more.
    EXPECT_EQ(runner.ticks, 1);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, EndsWhenItsComponentIsDestroyed) {
    // Taken before the Destroy, since the component cannot be asked for its object once it has
    // gone.
    GameObject& obj = runner.gameObject();
    runner.StartCoroutine("Count");
    world.Destroy(runner);
    world.Frame(world.frameTime);  // still runs in the frame of the Destroy
    EXPECT_EQ(obj.GetComponent<Runner>(), nullptr);
    EXPECT_EQ(world.routines().Count(), 0u);
}

// Only the object's active state matters to a routine; with its component disabled it still gets
// its second tick in the next frame.
TEST_F(RoutineTest, DisablingTheComponentDoesNotStopIt) {
    runner.StartCoroutine("Count");
    runner.SetEnabled(false);
    world.Frame(world.frameTime);
    EXPECT_EQ(runner.ticks, 2);
}

TEST_F(RoutineTest, StopByNameByHandleAndAll) {
    runner.StartCoroutine("Count");
    Coroutine other = runner.StartCoroutine(runner.WaitThenMark(1.0f));
    EXPECT_EQ(world.routines().Count(), 2u);
    runner.StopCoroutine("Count");
    EXPECT_EQ(world.routines().Count(), 1u);
    runner.StopCoroutine(other);
    EXPECT_EQ(world.routines().Count(), 0u);
    runner.StartCoroutine("Count");
    // Starting the same name twice gives two routines side by side, not a restart. With the tick
    // from the first start above, that makes 1 + 1 + 1 = 3.
    runner.StartCoroutine("Count");
    runner.StopAllCoroutines();
    world.Step(0.1f);
    EXPECT_EQ(runner.ticks, 3) << "one tick each when started, none after the stop";
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    int after = 0;
    auto selfStop = [&]() -> Routine {
        co_await NextFrame();
        runner.gameObject().SetActive(false);
        ++after;  // goes on to its next wait, then ends
        co_await NextFrame();
        ++after;
    };
    runner.StartCoroutine(selfStop());
    world.Step(0.1f);
    // The second wait never ends, so the second increment is not reached.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirCaller) {
    std::vector<std::string> order;
    auto inner = [&]() -> Routine {
        order.push_back("inner start");
        co_await WaitForSeconds(0.05f);
        order.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        order.push_back("outer start");
        // Awaiting a routine holds the caller until it has finished, so "outer end" cannot come
        // before the inner wait of 0.05 s is over.
        co_await inner();
        order.push_back("outer end");
    };
    runner.StartCoroutine(outer());
    world.Step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, FixedUpdateAndEndOfFrameWaits) {
    std::vector<std::int64_t> fixedSteps;
    bool endOfFrame = false;
    auto fixed = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await WaitForFixedUpdate();
            fixedSteps.push_back(world.time().fixedStepCount());
        }
    };
    auto eof = [&]() -> Routine {
        co_await WaitForEndOfFrame();
        endOfFrame = true;
    };
    // One physics step to a frame, so three frames give the three waits one step each.
    world.frameTime = 0.02f;
    runner.StartCoroutine(fixed());
    runner.StartCoroutine(eof());
    world.Frame(0.02f);
    EXPECT_TRUE(endOfFrame);
    world.Frame(0.02f);
    world.Frame(0.02f);
    // The count has already gone up when the routine resumes, so the first wait sees 1 and not 0.
    EXPECT_EQ(fixedSteps, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool flag = false, passed = false;
    // A coroutine lambda must outlive its routine: its captures live in the closure.
    auto waiter = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        passed = true;
    };
    runner.StartCoroutine(waiter());
    world.Step(0.1f);
    EXPECT_FALSE(passed);
    flag = true;
    // A single frame after the flag changes is enough for the condition to be seen.
    world.Frame(world.frameTime);
    EXPECT_TRUE(passed);
}

TEST_F(RoutineTest, ErrorsInARoutineReachTheCallerOfTheFrame) {
    auto failing = []() -> Routine {
        // Waiting first moves the throw out of StartCoroutine and into the frame that resumes the
        // routine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    runner.StartCoroutine(failing());
    EXPECT_THROW(world.Frame(world.frameTime), std::runtime_error);
    // The failed routine is dropped although its error left Frame early, so later frames do not
    // meet it again.
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    // The log is shared and static, so an older message with the same words could satisfy the
    // check below.
    Debug::Clear();
    runner.gameObject().SetActive(false);
    EXPECT_FALSE(runner.StartCoroutine("Count"));
    EXPECT_TRUE(Debug::Contains("is inactive"));
}

TEST_F(RoutineTest, InvokeRunsANamedMethodAfterItsDelay) {
    runner.Invoke("Ping", 0.5f);
    EXPECT_TRUE(runner.IsInvoking("Ping"));
    world.Step(0.45f);
    // At 0.45 s the delay of 0.5 s still runs; the next step takes the total to 0.55 s.
    EXPECT_EQ(runner.pings, 0);
    world.Step(0.1f);
    EXPECT_EQ(runner.pings, 1);
    EXPECT_FALSE(runner.IsInvoking("Ping"));

    runner.Invoke("Ping", 0.5f);
    runner.CancelInvoke("Ping");
    world.Step(1.0f);
    EXPECT_EQ(runner.pings, 1);

    runner.InvokeRepeating("Ping", 0.1f, 0.25f);
    world.Step(1.0f);  // at 0.1, 0.35, 0.6, 0.85
    // One call from the first Invoke plus four repeats. The fifth repeat would fall at 1.1 s,
    // after the step ends.
    EXPECT_EQ(runner.pings, 5);
}

TEST_F(RoutineTest, TimersKeepRunningOnAnInactiveObjectButDieWithTheComponent) {
    runner.Invoke("Ping", 0.1f);
    runner.gameObject().SetActive(false);
    world.Step(0.2f);
    // A timer fires although its object is off, where a coroutine would have ended.
    EXPECT_EQ(runner.pings, 1);
    runner.Invoke("Ping", 0.1f);
    world.Destroy(runner.gameObject());
    world.Step(0.2f);  // no crash, no call on a destroyed component
    EXPECT_EQ(world.Find("runner"), nullptr);
}

TEST_F(RoutineTest, InvokeOfAnUnknownMethodIsLogged) {
    Debug::Clear();
    runner.Invoke("Nothing", 0);
    // Runs a frame so that the delay of 0 has certainly passed before the log is read.
    world.Frame(world.frameTime);
    EXPECT_TRUE(Debug::Contains("Nothing"));
}

}  // namespace
