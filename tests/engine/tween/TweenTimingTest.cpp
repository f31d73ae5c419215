/*
 * Checks how time turns into tween progress: delays, loops, pauses, time scale, zero length and
 * early ends. Tests advance the world by whole frames and compare positions, elapsed time and
 * callback counts. Because the frame length adds up without rounding, most positions can be
 * compared for equality. Tweens are linear where a value partway is checked.
 */
#include <vector>

#include "TweenFixture.h"

using namespace engine;

namespace {

using TweenTimingTest = TweenFixture;

TEST_F(TweenTimingTest, ADelayHoldsTheStartAndItsValues) {
    Transform& t = Make();
    int starts = 0;
    TweenHandle h = Tween::MoveX(t, 4, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    Frames(1);
    EXPECT_EQ(t.position().x, 0);
    EXPECT_TRUE(h.IsPlaying()) << "waiting out a delay counts as playing";
    EXPECT_EQ(h.Elapsed(), 0);
    // The delay ends exactly with this frame, so OnStart runs now while x is still 0; the next two
    // frames bring it halfway.
    Frames(1);
    EXPECT_EQ(starts, 1);
    Frames(2);
    EXPECT_EQ(t.position().x, 2);
    EXPECT_EQ(h.Elapsed(), 0.5f);
    Frames(2);
    EXPECT_EQ(t.position().x, 4);
    EXPECT_EQ(starts, 1);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    // `at2` is checked only for more than two loops, since with two loops 2 s is already the end.
    float at1_25, at2, atEnd;  // x after 1.25 s, after 2 s, and after the last loop
};

// At 1.25 s a quarter of the second loop has passed. Restart is at 1, Yoyo on its way back at 4 -
// 1 = 3, and Incremental at 4 + 1 = 5. An even number of Yoyo loops ends at 0, an odd one at 4.
TEST_F(TweenTimingTest, LoopsRestartYoyoAndIncrement) {
    // Each loop moves x by 4 over 1 s, linearly, from 0.
    const LoopCase cases[] = {
        {"Restart", LoopType::Restart, 3, 1, 0, 4},
        {"Yoyo", LoopType::Yoyo, 2, 3, 0, 0},
        {"Yoyo3", LoopType::Yoyo, 3, 3, 0, 4},
        {"Incremental", LoopType::Incremental, 3, 5, 8, 12},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make(c.name);
        int completions = 0;
        Tween::MoveX(t, 4, 1)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        Frames(5);
        EXPECT_EQ(t.position().x, c.at1_25);
        Frames(3);
        if (c.loops > 2) {
            EXPECT_EQ(t.position().x, c.at2);
        }
        // The first 8 frames covered two loops, so this runs the rest: none for two loops, 4 for
        // three.
        Frames(4 * (c.loops - 2));
        EXPECT_EQ(t.position().x, c.atEnd);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(Tween::IsTweening(t));
    }
}

TEST_F(TweenTimingTest, InfiniteLoopsNeverComplete) {
    Transform& t = Make();
    bool completed = false;
    TweenHandle h = Tween::MoveX(t, 4, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    // After 41 whole loops the 42nd runs backwards, and a quarter into it x is 4 - 1 = 3.
    world.Step(41.25f);
    EXPECT_EQ(t.position().x, 3);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(completed);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(ActiveTweens(), 0u);
}

TEST_F(TweenTimingTest, LongFramesCarryOverIntoTheNextLoop) {
    // Raised above the 1.5 s frame below, so that the frame reaches the tween at full length.
    world.time().maximumDeltaTime = 2;
    Transform& t = Make();
    Tween::MoveX(t, 4, 1).SetEase(Ease::Linear).SetLoops(3).SetDelay(0.25f);
    world.Frame(1.5f);  // the delay, one whole loop and a quarter of the next
    EXPECT_EQ(t.position().x, 1);
}

TEST_F(TweenTimingTest, UnscaledTweensRunWhileTimeIsStopped) {
    Transform& scaled = Make("scaled");
    Transform& unscaled = Make("unscaled");
    world.time().timeScale = 0;
    TweenHandle waiting = Tween::MoveX(scaled, 4, 1);
    Tween::MoveX(unscaled, 4, 1).SetUpdate(true).SetEase(Ease::Linear).SetDelay(0.5f);
    // Unscaled time still advances by 1 s here: half of it is the delay, the other half brings x
    // to 2.
    Frames(4);
    EXPECT_EQ(unscaled.position().x, 2);
    EXPECT_EQ(scaled.position().x, 0);
    Frames(2);
    EXPECT_EQ(unscaled.position().x, 4);
    EXPECT_TRUE(waiting.IsActive());
    EXPECT_EQ(waiting.Elapsed(), 0);

    world.time().timeScale = 0.5f;
    // Eight frames at half speed make 8 * 0.125 = 1 s of scaled time, the whole length of the
    // waiting tween.
    Frames(8);
    EXPECT_EQ(scaled.position().x, 4);
}

// With no length, endless loops could never use up any time, so the tween has to complete once in
// spite of -1. Creating it moves nothing; the end value comes with the first frame.
TEST_F(TweenTimingTest, AZeroLengthTweenCompletesOnItsFirstUpdate) {
    Transform& t = Make();
    int completions = 0;
    Tween::Move(t, {1, 2, 3}, 0).SetLoops(-1).OnComplete([&] { ++completions; });
    EXPECT_EQ(t.position(), vec3(0));
    Frames(1);
    EXPECT_EQ(t.position(), vec3(1, 2, 3));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ActiveTweens(), 0u);
}

TEST_F(TweenTimingTest, CompletionRunsOnceAfterTheFinalValueIsApplied) {
    Transform& t = Make();
    std::vector<vec3> seenAtCompletion;
    // 0.6 s is not a whole number of frames, so the tween ends inside the third one, and the
    // completion must see the exact end and not an overshoot.
    Tween::Move(t, {1, 2, 3}, 0.6f).OnComplete([&] { seenAtCompletion.push_back(t.position()); });
    Frames(10);
    EXPECT_EQ(seenAtCompletion, (std::vector<vec3>{{1, 2, 3}}));
}

TEST_F(TweenTimingTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    int completions = 0;
    Tween::MoveX(a, 4, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween::MoveX(b, 4, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween::Scale(b, 3.0f, 1).OnComplete([&] { ++completions; });
    Frames(1);

    EXPECT_EQ(Tween::Kill(a), 1);
    EXPECT_EQ(a.position().x, 1);
    EXPECT_EQ(completions, 0);

    EXPECT_EQ(Tween::Kill(b, true), 2);
    EXPECT_EQ(b.position().x, 4);
    EXPECT_EQ(b.localScale(), vec3(3));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(ActiveTweens(), 0u);

    Frames(4);
    EXPECT_EQ(a.position().x, 1);
    EXPECT_EQ(completions, 2);
}

// Complete skips the delay but not the start: the relative move reads x as 1, set after the tween
// was made, and ends at 1 + 3 = 4. Completing or killing it again must not repeat the callbacks.
TEST_F(TweenTimingTest, CompletingBeforeTheStartStillStartsFirst) {
    Transform& t = Make();
    std::vector<const char*> calls;
    TweenHandle h = Tween::MoveX(t, 3, 1)
                        .SetRelative()
                        .SetDelay(5)
                        .OnStart([&] { calls.push_back("start"); })
                        .OnComplete([&] { calls.push_back("complete"); });
    t.SetPosition({1, 0, 0});
    h.Complete();
    EXPECT_EQ(t.position().x, 4);
    EXPECT_EQ(calls, (std::vector<const char*>{"start", "complete"}));
    h.Complete();
    h.Kill(true);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweenTimingTest, APausedTweenHoldsUntilPlayed) {
    Transform& t = Make();
    TweenHandle h = Tween::MoveX(t, 4, 1).SetEase(Ease::Linear);
    Frames(1);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    // A paused tween gathers no time, so after Play it goes on from 0.25 s and not from 1.25 s.
    Frames(4);
    EXPECT_EQ(t.position().x, 1);
    h.Play();
    Frames(1);
    EXPECT_EQ(t.position().x, 2);
    EXPECT_EQ(h.Elapsed(), 0.5f);
}

TEST_F(TweenTimingTest, ValueTweensHandEveryValueToTheCallbackEndingExactlyOnTo) {
    std::vector<float> values;
    int updates = 0;
    Tween::Value(2, 10, 1, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear).OnUpdate([&] {
        ++updates;
    });
    Frames(6);
    // The first value is the one after a frame, 2 + 8 * 0.25 = 4; the start value 2 is not
    // reported. The two frames past the end add nothing.
    EXPECT_EQ(values, (std::vector<float>{4, 6, 8, 10}));
    EXPECT_EQ(updates, 4);

    std::vector<vec3> points;
    auto record = [&](vec3 v) { points.push_back(v); };
    Tween::Value(vec3(0, 0, 8), vec3(4, -4, 0), 0.5f, record).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(points, (std::vector<vec3>{{2, -2, 4}, {4, -4, 0}}));
}

TEST_F(TweenTimingTest, ToDrivesAnyGetterAndSetter) {
    float volume = 1;
    // Relative to the getter's value, so the end is 1 - 0.5 = 0.5; taken as absolute it would be
    // -0.5.
    Tween::To([&] { return volume; }, [&](float v) { volume = v; }, -0.5f, 0.5f).SetRelative();
    Frames(3);
    EXPECT_EQ(volume, 0.5f);
}

}  // namespace
