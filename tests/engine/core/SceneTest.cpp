/*
 * Checks how scenes replace one another, when a frame may be drawn, how time advances and how
 * random ranges behave. Scenes are registered as functions that fill a world; loading one is a
 * request, and the switch comes at the end of a frame, so the tests ask, run a frame and then
 * look. The readiness tests add a table of expected answers for each frame, because a new scene's
 * objects start only in the frame after the switch. Time and random numbers are tested without
 * scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The counts are static so that they outlast the instances a reload destroys, while value belongs
// to one instance and shows whether it is the old one or a new one.
class Counter : public Component {
public:
    void Awake() override { ++awakes; }
    void OnDestroy() override { ++destroys; }
    int value = 0;
    static inline int awakes = 0;
    static inline int destroys = 0;
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        // Static counts carry over from test to test, so each begins by setting them back.
        Counter::awakes = Counter::destroys = 0;
        world.scenes().Register(0, "Boot", [](World& w) { w.CreateGameObject("BootThing"); });
        world.scenes().Register(2, "Game", [](World& w) {
            w.CreateGameObject("Level").AddComponent<Counter>();
        });
    }
    World world;
};

TEST_F(SceneTest, LoadSceneSwitchesAtTheEndOfTheFrame) {
    world.scenes().LoadScene(0);
    // The request alone changes nothing: -1 stands for no active scene until the frame ends.
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, -1);
    world.Frame(0.02f);
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, 0);
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Boot");
    EXPECT_NE(world.Find("BootThing"), nullptr);

    world.scenes().LoadScene(2);
    world.Frame(0.02f);
    EXPECT_EQ(world.Find("BootThing"), nullptr);
    EXPECT_NE(world.Find("Level"), nullptr);
    // An index that was never registered fails at the call, not later at the end of the frame.
    EXPECT_THROW(world.scenes().LoadScene(7), std::out_of_range);
}

TEST_F(SceneTest, ReloadBuildsTheSceneAfreshWhilePersistentObjectsStay) {
    GameObject& keeper = world.CreateGameObject("Keeper");
    auto& child = world.CreateGameObject("KeeperChild", &keeper.transform());
    world.DontDestroyOnLoad(child);  // keeps the whole tree from its root
    world.scenes().LoadScene(2);
    world.Frame(0.02f);
    Counter* first = world.FindObjectOfType<Counter>();
    ASSERT_NE(first, nullptr);
    // Marks this instance; the one found after the reload has to show 0 again.
    first->value = 42;
    Ref<Counter> firstRef(first);

    world.scenes().LoadScene(2);
    world.Frame(0.02f);
    Counter* second = world.FindObjectOfType<Counter>();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(second->value, 0);
    // Each load wakes one Counter and the reload destroys the first, so the second is still alive
    // when these are read.
    EXPECT_EQ(Counter::awakes, 2);
    EXPECT_EQ(Counter::destroys, 1);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_NE(world.Find("KeeperChild"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    world.scenes().LoadScene(0);
    world.Frame(0.02f);
    auto op = world.scenes().LoadSceneAsync(2);
    // Set before any frame runs, so the load cannot switch scenes before the test has looked at
    // it.
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed = [&] { completed = true; };
    world.Step(0.1f);
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 0.9f);
    // Far longer than the load takes, so it is the missing permission that holds progress at 0.9,
    // and the old scene stays active meanwhile.
    world.Step(5.0f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, 0);

    op->allowSceneActivation = true;
    // One frame after permission is enough for the switch, the final progress and the callback.
    world.Frame(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, 2);
    EXPECT_NE(world.Find("Level"), nullptr);
}

// Sets itself up the way a scene's objects do: in Start and in its first Update and LateUpdate.
class SetsUp : public Component {
public:
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    // Start must have run exactly once, whereas the passes may have run any number of times from
    // one up.
    bool setUp() const { return starts == 1 && updates > 0 && lateUpdates > 0; }
    int starts = 0, updates = 0, lateUpdates = 0;
};

// A loader screen that moves on as soon as it runs.
class LoadsOnStart : public Component {
public:
    void Start() override { world().scenes().LoadScene(next); }
    int next = 0;
};

// begin asks for the load and may run frames of its own, which are not checked. It is a plain
// function pointer, so the lambdas given for it cannot capture anything.
struct ReadinessCase {
    const char* name;
    void (*begin)(World&);
    std::vector<bool> readyAfterFrame;  // readyToDraw after each frame of 0.02 s
};

class SceneReadinessTest : public ::testing::TestWithParam<ReadinessCase> {};

// A frame may be drawn only once every component of the active scene has started and run its
// first Update and LateUpdate; the frame that loads a scene, and each frame of a loader that moves
// straight on, are not.
TEST_P(SceneReadinessTest, AFrameIsReadyToDrawOnlyOnceTheScenesObjectsHaveStartedAndRun) {
    World world;
    // Longer than one frame of 0.02 s and shorter than two, so a background load spans a frame
    // boundary.
    world.scenes().asyncLoadSeconds = 0.03f;
    world.scenes().Register(1, "Level", [](World& w) {
        GameObject& root = w.CreateGameObject("Level");
        root.AddComponent<SetsUp>();
        w.CreateGameObject("Inner", &root.transform()).AddComponent<SetsUp>();
    });
    // next is set after the component has woken but before its Start, which waits for a frame, so
    // the loader reads 1.
    world.scenes().Register(2, "Loader", [](World& w) { w.CreateGameObject("Loader").AddComponent<LoadsOnStart>().next = 1; });
    const ReadinessCase& c = GetParam();
    c.begin(world);
    for (std::size_t frame = 0; frame < c.readyAfterFrame.size(); ++frame) {
        world.Frame(0.02f);
        EXPECT_EQ(world.scenes().readyToDraw(), c.readyAfterFrame[frame]) << "after frame " << frame;
        // Half set up objects are allowed in a frame that is not to be drawn, so the parts are
        // looked at only in the ready ones.
        if (!world.scenes().readyToDraw()) continue;
        for (SetsUp* part : world.FindObjectsOfType<SetsUp>())
            EXPECT_TRUE(part->setUp()) << part->gameObject().name() << " drawn half set up after frame " << frame;
    }
}

// A plain load is not ready in the frame that ends with the switch and is ready in the next. A
// loader adds one more unready frame, as its Start asks for the level at once. A background load
// leaves the first frame ready, since nothing has been replaced yet.
INSTANTIATE_TEST_SUITE_P(
    Loads, SceneReadinessTest,
    ::testing::Values(ReadinessCase{"Load", [](World& w) { w.scenes().LoadScene(1); }, {false, true, true}},
                      ReadinessCase{"ThroughALoader", [](World& w) { w.scenes().LoadScene(2); }, {false, false, true, true}},
                      // Progress reaches 0.9 in the second frame, which ends with the switch.
                      ReadinessCase{"Background", [](World& w) { w.scenes().LoadSceneAsync(1); }, {true, false, true}},
                      ReadinessCase{"Reload",
                                    [](World& w) {
                                        // The first load is carried through until its scene is
                                        // ready, so the answers below belong to the second load of
                                        // the same scene.
                                        w.scenes().LoadScene(1);
                                        w.Frame(0.02f);
                                        w.Frame(0.02f);
                                        w.scenes().LoadScene(1);
                                    },
                                    {false, true}}),
    [](const ::testing::TestParamInfo<ReadinessCase>& info) { return std::string(info.param.name); });

TEST(TimeTest, FixedStepsFollowScaledTime) {
    World world;
    world.Step(1.0f);
    // One second holds 1 / 0.02 = 50 physics steps and, at the default frame time, 60 frames.
    EXPECT_EQ(world.time().fixedStepCount(), 50);
    EXPECT_EQ(world.time().frameCount(), 60);
    EXPECT_NEAR(world.time().time(), 1.0f, 1e-5);

    world.time().timeScale = 0.5f;
    world.Step(1.0f);
    // At half scale a real second adds half a second of game time and so 25 steps, 50 + 25 = 75,
    // while unscaled time goes on to 2.
    EXPECT_EQ(world.time().fixedStepCount(), 75);
    EXPECT_NEAR(world.time().time(), 1.5f, 1e-5);
    EXPECT_NEAR(world.time().unscaledTime(), 2.0f, 1e-5);

    world.time().timeScale = 0;
    world.Step(1.0f);
    // At scale 0 no physics step is taken, however many frames pass.
    EXPECT_EQ(world.time().fixedStepCount(), 75);
}

TEST(TimeTest, DeltaTimeInsideFixedUpdateIsThePhysicsStep) {
    struct Probe : Component {
        // The same static call answers differently by pass: the physics step in here, the frame's
        // own time in Update.
        void FixedUpdate() override { fixedDt = Time::deltaTime(); }
        void Update() override { frameDt = Time::deltaTime(); }
        float fixedDt = 0, frameDt = 0;
    };
    World world;
    auto& p = world.CreateGameObject("p").AddComponent<Probe>();
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(p.fixedDt, 0.02f);
    EXPECT_FLOAT_EQ(p.frameDt, 1.0f / 60.0f);
}

TEST(RandomTest, IntegerRangesExcludeTheMaximumAndSeedsRepeat) {
    RandomSource a(7), b(7), c(8);
    bool sawMin = false;
    for (int i = 0; i < 1000; ++i) {
        int v = a.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawMin |= v == 0;
        ASSERT_EQ(v, b.Range(0, 3));
        float f = a.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        // The result is not needed, but b must draw whatever a draws, or the two would fall out of
        // step and the next integers would differ.
        b.Range(-1.0f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives back its minimum, and a range of one value can give only that value.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 6), 5);
    int same = 0;
    // A new source with seed 7, because a has moved on by now, while c has not been drawn from
    // yet.
    RandomSource a2(7);
    for (int i = 0; i < 100; ++i) same += a2.Range(0, 1000) == c.Range(0, 1000);
    // Two unrelated sequences over 1000 values should agree about once in a thousand draws, so 10
    // in 100 would mean that the seed hardly matters.
    EXPECT_LT(same, 10);
}

}  // namespace
