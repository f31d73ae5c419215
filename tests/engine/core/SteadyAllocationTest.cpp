// What a running world asks of the heap once it has warmed up (this program counts every
// allocation), and the recycled memory behind it: objects, routine frames and tweens.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"

using namespace engine;

namespace {

class Busy : public Component {
public:
    Routine WaitFrames(int frames) {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        ++finished;
    }
    Routine WaitSeconds(float seconds) {
        co_await WaitForSeconds(seconds);
        ++finished;
    }
    // Nested, as game routines await their helpers.
    Routine Nested() {
        co_await WaitFrames(2);
        co_await WaitSeconds(0.05f);
    }
    int finished = 0;
};

struct SteadyCase {
    const char* what;
    // Run once a frame; starts things that end a few frames later.
    std::function<void(Busy&, Transform&)> eachFrame;
};

class SteadyAllocationTest : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(SteadyAllocationTest, AWarmedUpFrameAllocatesNothing) {
    World world(1);
    GameObject& obj = world.CreateGameObject("busy");
    Busy& busy = obj.AddComponent<Busy>();
    Transform& t = obj.transform();
    const auto frame = [&] {
        GetParam().eachFrame(busy, t);
        world.Frame(1.0f / 60.0f);
    };
    // Long enough for every pool to reach the most that runs at once.
    for (int i = 0; i < 240; ++i) frame();
    const long before = bench::AllocationCount();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(bench::AllocationCount() - before, 0) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    StartedEachFrame, SteadyAllocationTest,
    ::testing::Values(
        SteadyCase{"a punch, completing the one before", [](Busy&, Transform& t) { Tween::PunchScale(t, vec3(0.3f), 0.2f); }},
        SteadyCase{"a move and a scale",
                   [](Busy&, Transform& t) {
                       Tween::MoveLocal(t, vec3(1, 0, 0), 0.1f);
                       Tween::Scale(t, 2.0f, 0.1f);
                   }},
        SteadyCase{"a move along one axis", [](Busy&, Transform& t) { Tween::MoveZ(t, 3.0f, 0.1f); }},
        SteadyCase{"a shake", [](Busy&, Transform& t) { Tween::ShakePosition(t, 0.1f, 0.5f); }},
        SteadyCase{"tweens killed at once", [](Busy&, Transform& t) {
                       Tween::Rotate(t, vec3(0, 90, 0), 0.5f);
                       Tween::Kill(t);
                   }},
        SteadyCase{"a routine waiting frames", [](Busy& b, Transform&) { b.StartCoroutine(b.WaitFrames(3)); }},
        SteadyCase{"a routine waiting seconds", [](Busy& b, Transform&) { b.StartCoroutine(b.WaitSeconds(0.1f)); }},
        SteadyCase{"a routine awaiting others", [](Busy& b, Transform&) { b.StartCoroutine(b.Nested()); }},
        SteadyCase{"a routine stopped at once",
                   [](Busy& b, Transform&) { b.StopCoroutine(b.StartCoroutine(b.WaitFrames(5))); }}),
    [](const ::testing::TestParamInfo<SteadyCase>& info) { return "Case" + std::to_string(info.index); });

// A click handled each frame must not copy the button's listener list, nor a listener that
// swaps itself for another (a button relabelled by its own click) keep the heap busy.
TEST(SteadyUiEvent, InvokingAnEventAllocatesNothing) {
    World world;
    GameObject& owner = world.CreateGameObject("owner");
    UiEvent<int> event;
    int sum = 0;
    event.AddListener([&sum](int v) { sum += v; });
    event.AddListener(owner, [&sum](int v) { sum += 2 * v; });
    event.AddListener([&event](int v) {
        if (v) event.Invoke(0);  // a nested call
    });
    event.Invoke(1);
    const long before = bench::AllocationCount();
    for (int i = 0; i < 100; ++i) event.Invoke(1);
    EXPECT_EQ(bench::AllocationCount() - before, 0);
    EXPECT_EQ(sum, 101 * 3);
}

// A burst effect made with its room reserved plays its first burst mid-run without growing.
TEST(SteadyParticles, AReservedSystemBurstsWithoutAllocating) {
    World world;
    GameObject& obj = world.CreateGameObject("burst");
    ParticleSystem& particles = obj.AddComponent<ParticleSystem>();
    particles.ReserveParticles(30);
    particles.Emit(1);  // the effects system itself is made on first use
    particles.Clear();
    const long before = bench::AllocationCount();
    particles.Emit(30);
    EXPECT_EQ(bench::AllocationCount() - before, 0);
    EXPECT_EQ(particles.particleCount(), 30);
}

TEST(RecycledObjectMemory, ARefToADestroyedObjectStaysEmptyWhenANewObjectTakesItsPlace) {
    World world;
    Ref<GameObject> gone = world.CreateGameObject("first");
    world.Destroy(*gone);
    world.Frame(1.0f / 60.0f);
    // Same size, so it is made in the block the first one left.
    GameObject& next = world.CreateGameObject("second");
    EXPECT_FALSE(gone);
    EXPECT_EQ(gone.get(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(next));
}

TEST(RecycledObjectMemory, RoutinesAndTweensMayOutliveTheirWorld) {
    std::optional<Routine> neverStarted;
    TweenHandle handle;
    {
        World world;
        GameObject& obj = world.CreateGameObject("busy");
        Busy& busy = obj.AddComponent<Busy>();
        neverStarted.emplace(busy.WaitFrames(1));
        handle = Tween::MoveLocal(obj.transform(), vec3(1), 1.0f);
        busy.StartCoroutine(busy.WaitSeconds(5.0f));  // still waiting when the world goes
        world.Frame(1.0f / 60.0f);
    }
    EXPECT_FALSE(handle.IsActive());
    neverStarted.reset();  // its frame goes back to the pool the world made it from
    handle = TweenHandle();
}

}  // namespace
