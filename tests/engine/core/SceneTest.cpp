#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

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
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, -1);
    world.Frame(0.02f);
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, 0);
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Boot");
    EXPECT_NE(world.Find("BootThing"), nullptr);

    world.scenes().LoadScene(2);
    world.Frame(0.02f);
    EXPECT_EQ(world.Find("BootThing"), nullptr);
    EXPECT_NE(world.Find("Level"), nullptr);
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
    first->value = 42;
    Ref<Counter> firstRef(first);

    world.scenes().LoadScene(2);
    world.Frame(0.02f);
    Counter* second = world.FindObjectOfType<Counter>();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(second->value, 0);
    EXPECT_EQ(Counter::awakes, 2);
    EXPECT_EQ(Counter::destroys, 1);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_NE(world.Find("KeeperChild"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    world.scenes().LoadScene(0);
    world.Frame(0.02f);
    auto op = world.scenes().LoadSceneAsync(2);
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed = [&] { completed = true; };
    world.Step(0.1f);
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 0.9f);
    world.Step(5.0f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, 0);

    op->allowSceneActivation = true;
    world.Frame(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, 2);
    EXPECT_NE(world.Find("Level"), nullptr);
}

TEST(TimeTest, FixedStepsFollowScaledTime) {
    World world;
    world.Step(1.0f);
    EXPECT_EQ(world.time().fixedStepCount(), 50);
    EXPECT_EQ(world.time().frameCount(), 60);
    EXPECT_NEAR(world.time().time(), 1.0f, 1e-5);

    world.time().timeScale = 0.5f;
    world.Step(1.0f);
    EXPECT_EQ(world.time().fixedStepCount(), 75);
    EXPECT_NEAR(world.time().time(), 1.5f, 1e-5);
    EXPECT_NEAR(world.time().unscaledTime(), 2.0f, 1e-5);

    world.time().timeScale = 0;
    world.Step(1.0f);
    EXPECT_EQ(world.time().fixedStepCount(), 75);
}

TEST(TimeTest, DeltaTimeInsideFixedUpdateIsThePhysicsStep) {
    struct Probe : Component {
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
        b.Range(-1.0f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 6), 5);
    int same = 0;
    RandomSource a2(7);
    for (int i = 0; i < 100; ++i) same += a2.Range(0, 1000) == c.Range(0, 1000);
    EXPECT_LT(same, 10);
}

}  // namespace
