/*
 * Checks when tweens end and what may happen inside their callbacks. Tweens are found through
 * their target, which may be a component or a whole GameObject, and Kill reports how many it
 * ended. The harder cases change the set of tweens, or a callback slot, while that very set or
 * slot is in use: callbacks kill, complete, retarget, start and replace. The rules held throughout
 * are that a completion runs at most once and that a tween ended without completing runs none.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;

namespace {

using TweenLifetimeTest = TweenFixture;

// A target that is not a Transform, for tweens tied to some other component.
struct Counter : Component {
    float value = 0;
};

// Covers three kinds of tween, one of which writes into the component that dies with the object.
// If that one outlived its target, its setter would write to a destroyed Counter.
TEST_F(TweenLifetimeTest, ATweenDiesSilentlyWithItsTarget) {
    GameObject& obj = world.CreateGameObject("doomed");
    Transform& t = obj.transform();
    auto& counter = obj.AddComponent<Counter>();
    int callbacks = 0;
    TweenHandle move = Tween::Move(t, {5, 5, 5}, 1).OnComplete([&] { ++callbacks; });
    Tween::PunchScale(t, vec3(1), 1).OnComplete([&] { ++callbacks; });
    Tween::Value(0, 1, 1, [&](float v) { counter.value = v; })
        .SetTarget(counter)
        .OnComplete([&] { ++callbacks; });
    Frames(1);
    EXPECT_TRUE(Tween::IsTweening(obj));

    world.Destroy(obj);
    Frames(1);  // still there during this frame; gone at its end
    Frames(1);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(ActiveTweens(), 0u);
    // The handle now refers to a tween that is gone. Complete and Kill(true) on it must do
    // nothing, so the callback count stays at 0.
    move.Complete();
    move.Kill(true);
    Frames(4);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenLifetimeTest, KillingAGameObjectKillsTheTweensOfItsComponents) {
    GameObject& obj = world.CreateGameObject("obj");
    Transform& other = Make("other");
    Tween::MoveX(obj.transform(), 1, 1);
    Tween::Value(0, 1, 1, [](float) {}).SetTarget(obj);
    Tween::MoveX(other, 1, 1);
    // Counts the tween on the object's Transform and the one targeting the object itself; the one
    // on `other` is left running.
    EXPECT_EQ(Tween::Kill(obj), 2);
    EXPECT_FALSE(Tween::IsTweening(obj));
    EXPECT_FALSE(Tween::IsTweening(obj.transform()));
    EXPECT_TRUE(Tween::IsTweening(other));
}

TEST_F(TweenLifetimeTest, ATweenGivenANewTargetIsFoundOnlyByTheNewOne) {
    GameObject& first = world.CreateGameObject("first");
    GameObject& second = world.CreateGameObject("second");
    auto& counter = second.AddComponent<Counter>();
    TweenHandle value = Tween::Value(0, 1, 1, [](float) {}).SetTarget(first);
    value.SetTarget(counter);
    EXPECT_FALSE(Tween::IsTweening(first));
    EXPECT_TRUE(Tween::IsTweening(counter));
    EXPECT_FALSE(Tween::IsTweening(second.transform())) << "another component of the same object";
    EXPECT_EQ(Tween::Kill(first), 0);
    // The tween targets a component of `second`, so asking for the whole object finds it, although
    // asking for the sibling Transform did not.
    EXPECT_EQ(Tween::Kill(second), 1);
    EXPECT_FALSE(value.IsActive());
}

TEST_F(TweenLifetimeTest, ACompletionMayGiveTheTweensOfTheTargetBeingCompletedOtherTargets) {
    // Completing `first`'s tweens walks their list while the callback moves every one of them
    // (itself included) to `second`.
    GameObject& first = world.CreateGameObject("first");
    GameObject& second = world.CreateGameObject("second");
    TweenHandle a = Tween::Value(0, 1, 1, [](float) {}).SetTarget(first);
    TweenHandle b = Tween::Value(0, 1, 1, [](float) {}).SetTarget(first);
    int completions = 0;
    // The handles are captured by reference, and both tweens leave the list of `first` during the
    // walk. A walk that held on to its next entry would go on to complete b, and `completions`
    // would be 2.
    a.OnComplete([&] {
        ++completions;
        a.SetTarget(second);
        b.SetTarget(second);
    });
    b.OnComplete([&] { ++completions; });
    EXPECT_EQ(Tween::Kill(first, true), 1) << "b left before its turn";
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Tween::IsTweening(second));
    EXPECT_FALSE(Tween::IsTweening(first));
    Frames(1);
    // One tween, b: a has completed, so its move to `second` does not bring it back to life.
    EXPECT_EQ(Tween::Kill(second), 1);
    EXPECT_FALSE(Tween::IsTweening(second));
}

// The move completes in the first frame and its callback kills the scale, then starts a move from
// 1 to 3. The finishing tween is no longer counted by Kill, which therefore returns 1. The new
// move covers 2 units in two frames, so x is 2 after one of them, and "scale" is never recorded
// because that tween was killed without completing.
TEST_F(TweenLifetimeTest, ACompletionMayKillTweensOfItsTargetAndStartNewOnes) {
    Transform& t = Make();
    std::vector<const char*> calls;
    Tween::MoveX(t, 1, 0.25f).OnComplete([&] {
        calls.push_back("first");
        EXPECT_EQ(Tween::Kill(t), 1) << "only the scale is still running";
        Tween::MoveX(t, 3, 0.5f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("next"); });
    });
    Tween::Scale(t, 2.0f, 1).OnComplete([&] { calls.push_back("scale"); });
    Frames(1);
    EXPECT_EQ(t.position().x, 1) << "a tween started by a callback plays from the next frame";
    Frames(1);
    EXPECT_EQ(t.position().x, 2);
    Frames(3);
    EXPECT_EQ(t.position().x, 3);
    EXPECT_EQ(calls, (std::vector<const char*>{"first", "next"}));
    EXPECT_EQ(ActiveTweens(), 0u);
}

// Kill(t, true) inside the completion reaches the tween whose completion is running. That one must
// already count as completed, or it would call itself again without end; the scale jumps to 2 and
// completes in the nested call.
TEST_F(TweenLifetimeTest, ACompletionThatCompletesItsOwnTargetRunsEachCallbackOnce) {
    Transform& t = Make();
    int first = 0, second = 0;
    Tween::MoveX(t, 1, 0.25f).OnComplete([&] {
        ++first;
        Tween::Kill(t, true);
    });
    Tween::Scale(t, 2.0f, 1).OnComplete([&] { ++second; });
    Frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(t.localScale(), vec3(2));
    Tween::KillAll(true);
    EXPECT_EQ(first + second, 2);
}

TEST_F(TweenLifetimeTest, KillAllEndsEverythingEvenFromACallback) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    int completions = 0;
    // Runs while the manager is partway through its tweens for the frame, with b still to come.
    // The walk has to cope with its remaining entries being killed.
    Tween::MoveX(a, 1, 0.25f).OnUpdate([] { Tween::KillAll(); });
    Tween::MoveX(b, 1, 1).OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_EQ(ActiveTweens(), 0u);
    EXPECT_EQ(b.position().x, 0) << "killed before its turn in the frame";
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifetimeTest, TheWorldMayEndWithTweensRunning) {
    Transform& t = Make();
    bool called = false;
    // `called` is a local of this body and is gone by the time the world is destroyed, so a
    // completion run during the teardown would write to a dead variable.
    Tween::Move(t, {1, 1, 1}, 5).OnComplete([&] { called = true; });
    Tween::ShakePosition(t, 5);
    Frames(1);
    EXPECT_FALSE(called);  // the fixture's world is torn down with both tweens still alive
}

}  // namespace

namespace {

// A callback that changes its own slot while it runs: the change must hold, whatever it is.
struct SelfChange {
    const char* name;
    // What the callback puts in its own slot on its first call; empty: it clears the slot.
    bool replaces;
    // The tween lasts 10 frames and so updates 10 times: a cleared callback ran once, a replaced
    // one ran once and its successor the other 9 times.
    int expectedFirst;
    int expectedReplacement;
};

class TweenCallbackSelfChangeTest : public TweenFixture, public ::testing::WithParamInterface<SelfChange> {};

TEST_P(TweenCallbackSelfChangeTest, TheChangeHoldsAfterTheCall) {
    const SelfChange& c = GetParam();
    Transform& t = Make();
    int first = 0, replacement = 0;
    TweenHandle handle = Tween::MoveX(t, 1, 10 * kFrame);
    // The assignment hits the slot whose function is still on the stack. Putting the old function
    // back after the call would undo the change and raise `first` above 1.
    handle.OnUpdate([&] {
        ++first;
        if (c.replaces)
            handle.OnUpdate([&] { ++replacement; });
        else
            handle.OnUpdate(nullptr);
    });
    // Two frames more than the tween lasts, to show that no update follows its end.
    Frames(12);
    EXPECT_EQ(first, c.expectedFirst);
    EXPECT_EQ(replacement, c.expectedReplacement);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenCallbackSelfChangeTest,
                         ::testing::Values(SelfChange{"Clears", false, 1, 0}, SelfChange{"Replaces", true, 1, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenLifetimeTest, ACallbackReplacedFromANestedCallKeepsTheNewOne) {
    // The update callback sets a new completion, and the completion it set runs within the call
    // (Complete calls both): neither slot may fall back to an older function.
    Transform& t = Make();
    std::vector<const char*> calls;
    TweenHandle handle = Tween::MoveX(t, 1, 4 * kFrame);
    handle.OnComplete([&] { calls.push_back("old completion"); });
    handle.OnUpdate([&] {
        calls.push_back("update");
        handle.OnUpdate([&] { calls.push_back("new update"); });
        handle.OnComplete([&] { calls.push_back("new completion"); });
        handle.Complete();
    });
    // The first frame does everything: the update runs, then Complete calls the new update and the
    // new completion inside it. The other two frames must add nothing.
    Frames(3);
    EXPECT_EQ(calls, (std::vector<const char*>{"update", "new update", "new completion"}));
}

}  // namespace
