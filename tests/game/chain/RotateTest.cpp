/*
 * Covers two behaviours of scene decorations: steady spinning about a local axis, and a rope of
 * child lights that RotateModel switches on one after another. The spin tests compare the final
 * rotation with one computed from the rate and the elapsed time. The rope tests put a
 * LightRecorder on each child, which writes activation changes to the log of the running RopeTest
 * through g_lightLog. StartFilling begins the light cycle, and stepping the world then drives it.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "game/chain/RotateModel.h"
#include "game/chain/RotateSprite.h"
#include "tests/game/chain/PropsTest.h"

namespace chain_test {
namespace {

using Game::RotateModel;
using Game::RotateSprite;

TEST_F(PropsTest, SpinnersStartAtTheirSceneDefaults) {
    GameObject& obj = world.CreateGameObject("decoration");
    auto& model = obj.AddComponent<RotateModel>();
    auto& sprite = obj.AddComponent<RotateSprite>();
    EXPECT_EQ(model.speed, 50);
    EXPECT_EQ(model.rotaionAngles, vec3(0, 0, 1));
    EXPECT_EQ(sprite.speed, 50);
}

struct SpinCase {
    const char* name;
    // Adds the spinner, set up, to the object.
    std::function<void(GameObject&)> add;
    vec3 startEuler;
    vec3 axis;             // the local axis it should turn about
    // The effective rate, which for RotateModel is its speed times the length of rotaionAngles:
    // speed 10 with {0, 2, 0} gives 20.
    float degreesPerSecond;
    friend void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }
};

class SpinTest : public PropsTest, public ::testing::WithParamInterface<SpinCase> {};

// The turn is about the object's own axes: from a start that is itself turned, the world axis
// of the spin differs from the local one and a spin about the wrong one shows.
TEST_P(SpinTest, TurnsAboutItsOwnAxisAtTheSetRate) {
    const SpinCase c = GetParam();
    GameObject& obj = world.CreateGameObject("decoration");
    const quat start = math::Euler(c.startEuler);
    obj.transform().SetRotation(start);
    c.add(obj);
    // Half a second keeps each turn well below 180 degrees (the largest is 60), so its direction
    // is unambiguous and a spin with the wrong sign fails.
    world.Step(0.5f);
    // The spin is multiplied on the right, which applies it in the object's own frame. With the
    // factors swapped it would be a turn about the world axis.
    const quat expected = start * math::AngleAxis(c.degreesPerSecond * 0.5f, c.axis);
    EXPECT_TRUE(SameRotation(obj.transform().rotation(), expected))
        << "turned to " << obj.transform().eulerAngles().x << ", " << obj.transform().eulerAngles().y << ", "
        << obj.transform().eulerAngles().z;
}

// Apart from ModelDefault, the cases start tilted so that the local axis differs from the world
// axis of the same name. With a yaw of 90, for instance, local x lies along world z.
INSTANTIATE_TEST_SUITE_P(
    Spinners, SpinTest,
    ::testing::Values(
        SpinCase{"ModelDefault", [](GameObject& o) { o.AddComponent<RotateModel>(); },
                 {0, 0, 0}, {0, 0, 1}, 50},
        SpinCase{"ModelAboutLocalX",
                 [](GameObject& o) {
                     auto& m = o.AddComponent<RotateModel>();
                     m.speed = 30;
                     m.rotaionAngles = {1, 0, 0};
                 },
                 {0, 90, 0}, {1, 0, 0}, 30},
        SpinCase{"ModelAnglesScaleWithSpeed",
                 [](GameObject& o) {
                     auto& m = o.AddComponent<RotateModel>();
                     m.speed = 10;
                     m.rotaionAngles = {0, 2, 0};
                 },
                 {30, 0, 0}, {0, 1, 0}, 20},
        SpinCase{"SpriteDefault", [](GameObject& o) { o.AddComponent<RotateSprite>(); },
                 {0, 90, 0}, {0, 0, 1}, 50},
        SpinCase{"SpriteBackwards", [](GameObject& o) { o.AddComponent<RotateSprite>().speed = -120; },
                 {45, 0, 0}, {0, 0, 1}, -120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropsTest, SpinFollowsTheScaledFrameTime) {
    GameObject& obj = world.CreateGameObject("decoration");
    obj.AddComponent<RotateSprite>().speed = 40;
    world.time().timeScale = 0.5f;
    world.Step(1.0f);
    // One second at half scale is 0.5 s of game time, and 40 degrees per second over that makes
    // 20. Ignoring the scale would give 40.
    EXPECT_TRUE(SameRotation(obj.transform().rotation(), math::AngleAxis(20, math::kForward)));
}

// Logs every child's activation changes with the time they happen.
struct LightEvent {
    double time;
    int child;
    bool on;
    // Times are compared exactly, so tests that compare whole events must store a nominal time
    // rather than the measured one.
    friend bool operator==(const LightEvent&, const LightEvent&) = default;
};
// The recorders reach the running test's log through this pointer. It is null unless a RopeTest
// exists, and Record then drops the event.
std::vector<LightEvent>* g_lightLog = nullptr;

class LightRecorder : public Component {
public:
    explicit LightRecorder(int index) : index_(index) {}
    void OnEnable() override { Record(true); }
    void OnDisable() override { Record(false); }

private:
    void Record(bool on) {
        if (g_lightLog) g_lightLog->push_back({world().time().timeAsDouble(), index_, on});
    }
    int index_;
};

class RopeTest : public PropsTest {
protected:
    RopeTest() { g_lightLog = &log; }
    // The log is destroyed before the world, which belongs to the base fixture. Clearing the
    // pointer first keeps a recorder disabled during the world's teardown from writing to a dead
    // vector.
    ~RopeTest() override { g_lightLog = nullptr; }

    RotateModel& MakeRope(int children) {
        GameObject& obj = world.CreateGameObject("Rope");
        for (int i = 0; i < children; ++i) {
            GameObject& child = world.CreateGameObject("Light" + std::to_string(i), &obj.transform());
            child.AddComponent<LightRecorder>(i);
            child.SetActive(false);
        }
        // Discards events caused by the set-up itself, such as switching the children off, so the
        // log begins with the light cycle.
        log.clear();
        return obj.AddComponent<RotateModel>();
    }
    // How many children are lit, provided they are lit from the first one on; -1 otherwise.
    static int LitPrefix(const Transform& t) {
        int lit = 0;
        while (lit < t.childCount() && t.GetChild(lit).gameObject().activeSelf()) ++lit;
        // A lit child after the first dark one means a gap: on, off, on gives -1 rather than 1.
        for (int i = lit; i < t.childCount(); ++i)
            if (t.GetChild(i).gameObject().activeSelf()) return -1;
        return lit;
    }

    std::vector<LightEvent> log;
};

// The cycle of four: 1, 2, 3, 4 lit at 0.1 s steps, then 1 again; the first lights at once.
TEST_F(RopeTest, LightsTheChildrenInOrderOneEveryTenthOfASecond) {
    RotateModel& rope = MakeRope(4);
    // Moves the clock off zero, so the steps are shown to count from the call to StartFilling and
    // not from the start of the world.
    world.Frame(kFrame);
    const double start = now();
    rope.StartFilling();
    // Checked before another frame runs, so the first child has to light within the StartFilling
    // call.
    EXPECT_EQ(LitPrefix(rope.transform()), 1);
    for (int frame = 1; frame <= 60; ++frame) {
        world.Frame(kFrame);
        const double elapsed = now() - start;
        // At 0.3 s this gives 3 % 4 + 1 = 4 lit, and at 0.4 s 4 % 4 + 1 = 1. The 1e-6 keeps a time
        // that rounding left just under a step from counting as the step before. The 60 frames
        // span 1.2 s, three whole cycles.
        const int expected = int(std::floor(elapsed / 0.1 + 1e-6)) % 4 + 1;
        EXPECT_EQ(LitPrefix(rope.transform()), expected) << "after " << elapsed << " s";
    }
}

// When the last one has been lit for its 0.1 s, all go out together, last first, and the first
// lights again in the same instant.
TEST_F(RopeTest, PutsAllOutAtOnceAndRestartsWithoutAWait) {
    RotateModel& rope = MakeRope(4);
    rope.StartFilling();
    // Ends after the wrap at 0.4 s but before the second child lights again at 0.5 s.
    StepTo(0.45f);
    const double wrap = 0.4;
    std::vector<LightEvent> atWrap;
    // The tolerance is far smaller than a 0.02 s frame, so the events picked all belong to one
    // frame. They are stored with the nominal time to allow the exact comparison below.
    for (const auto& e : log)
        if (std::abs(e.time - wrap) < 1e-4) atWrap.push_back({wrap, e.child, e.on});
    const std::vector<LightEvent> allOutThenFirstOn{
        {wrap, 3, false}, {wrap, 2, false}, {wrap, 1, false}, {wrap, 0, false}, {wrap, 0, true}};
    EXPECT_EQ(atWrap, allOutThenFirstOn);
    std::vector<LightEvent> before;
    for (const auto& e : log)
        if (e.time < wrap - 1e-4) before.push_back(e);
    // Exactly four events means that each child was lit once and none went out before the wrap.
    ASSERT_EQ(before.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(before[i].on);
        EXPECT_EQ(before[i].child, i);
        EXPECT_NEAR(before[i].time, 0.1 * i, 1e-4);
    }
}

TEST_F(RopeTest, IsStartedByNameFromAnAnimationOrButton) {
    RotateModel& rope = MakeRope(3);
    // The result is asserted so that an unregistered method name fails here rather than as an
    // unlit rope later.
    ASSERT_TRUE(rope.SendMessage("StartFilling"));
    StepTo(0.25f);
    EXPECT_EQ(LitPrefix(rope.transform()), 3);
    // The coroutine is stopped by its name while all three are lit, before the wrap at 0.3 s. Had
    // it gone on, 1.0 s would show 10 % 3 + 1 = 2 lit.
    rope.StopCoroutine("Rope");
    StepTo(1.0f);
    EXPECT_EQ(LitPrefix(rope.transform()), 3);
}

TEST_F(RopeTest, AChildlessModelKeepsSpinningWithoutStallingTheFrame) {
    RotateModel& rope = MakeRope(0);
    rope.StartFilling();
    // With no lights to wait on, the cycle still has to give control back each frame. A loop that
    // did not would hang the test instead of failing it.
    world.Step(0.5f);
    // The default speed of 50 over 0.5 s makes 25 degrees.
    EXPECT_TRUE(SameRotation(rope.transform().rotation(), math::AngleAxis(25, math::kForward)));
    GameObject& late = world.CreateGameObject("Light0", &rope.transform());
    late.SetActive(false);
    // A single frame is enough, so the idle cycle looks for children every frame and not every 0.1
    // s.
    world.Frame(kFrame);
    EXPECT_TRUE(late.activeSelf()) << "a child added later joins the cycle";
}

}  // namespace
}  // namespace chain_test
