// The fixed step on the chain workload: a leader box trigger running +z at 17 units/s, N − 1
// followers (box triggers with kinematic bodies) each easing towards the one before it, and
// 2N static box triggers along the track. Enter and exit events are counted so the overlaps
// are really computed and delivered; the `allocs/step` counter shows the steady step allocates
// nothing.
//
// Three views of the same step, for N in {250, 1000, 4000}; the `step` counter is the time of
// one 0.02 s step:
//   BM_ChainFrame        a whole frame holding one fixed step: what the game pays per step;
//   BM_ChainFixedStep    FixedUpdate of every component plus physics (frames of ten steps, so
//                        the frame's other passes weigh a tenth);
//   BM_ChainPhysicsStep  Physics::FixedStep alone, the follow logic run untimed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr float kLeaderSpeed = 17.0f;
constexpr float kFollowOffset = 3.2f;
constexpr float kEase = 0.34f;
constexpr float kStaticSpacing = 1.6f;
constexpr int kStaticXs = 9;  // x cycles through −4 … 4
// A follower reads the position its predecessor had before this step (MovePosition lands in
// the physics step), so at the leader's speed the chain settles at this spacing.
constexpr float kSettledGap = kFollowOffset - kLeaderSpeed * kStep / kEase;

struct Counts {
    long enters = 0;
    long exits = 0;
};

class EventCounter : public Component {
public:
    explicit EventCounter(Counts& counts) : counts_(counts) {}
    void OnTriggerEnter(Collider&) override { ++counts_.enters; }
    void OnTriggerExit(Collider&) override { ++counts_.exits; }

private:
    Counts& counts_;
};

// Counting its own events as well keeps a follower at one behaviour component, as a chained
// donut of the game is.
class Follower : public EventCounter {
public:
    Follower(Counts& counts, Transform& leader, Rigidbody& body)
        : EventCounter(counts), leader_(leader), body_(body) {}
    void FixedUpdate() override {
        vec3 p = transform().position();
        vec3 target = leader_.position() + vec3(0, 0, kFollowOffset);
        p.x += (target.x - p.x) * kEase;
        p.z += (target.z - p.z) * kEase;
        body_.MovePosition(p);
    }

private:
    Transform& leader_;
    Rigidbody& body_;
};

class ChainScene {
public:
    explicit ChainScene(int n) {
        world_ = std::make_unique<World>(1);
        world_->frameTime = kStep;
        GameObject& leader = MakeBox("leader", vec3(0), vec3(1));
        auto& leaderBody = leader.AddComponent<Rigidbody>();
        leaderBody.useGravity = false;
        leaderBody.velocity = {0, 0, kLeaderSpeed};
        leader.AddComponent<EventCounter>(counts);
        chain_.push_back(&leader.transform());
        for (int i = 1; i < n; ++i) {
            GameObject& f = MakeBox("follower", {0, 0, kSettledGap * i}, vec3(1));
            auto& body = f.AddComponent<Rigidbody>();
            body.isKinematic = true;
            f.AddComponent<Follower>(counts, *chain_.back(), body);
            chain_.push_back(&f.transform());
        }
        for (int k = 0; k < 2 * n; ++k)
            MakeBox("gate", {float(k % kStaticXs - kStaticXs / 2), 0, kStaticSpacing * k}, vec3(2, 2, 1));
        // The chain runs until its head nears the last gate, then goes back a whole number of
        // gate patterns, so it always meets the same layout.
        const float pattern = kStaticSpacing * kStaticXs;
        const float room = kStaticSpacing * 2 * n - kSettledGap * n - 2;
        wrapDistance_ = std::floor(room / pattern) * pattern;
        world_->Frame(kStep);  // wake everything and take the first contacts
    }

    World& world() { return *world_; }
    Physics& physics() { return world_->GetSystem<Physics>(); }
    const std::vector<Transform*>& chain() const { return chain_; }
    bool NeedsWrap() const { return chain_.front()->position().z > wrapDistance_; }
    void Wrap() {
        for (Transform* t : chain_) t->SetPosition(t->position() - vec3(0, 0, wrapDistance_));
    }

    Counts counts;

private:
    GameObject& MakeBox(const char* name, vec3 position, vec3 size) {
        GameObject& o = world_->CreateGameObject(name);
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>(size, vec3(0), true);
        return o;
    }

    std::unique_ptr<World> world_;
    std::vector<Transform*> chain_;
    float wrapDistance_ = 0;
};

void Report(benchmark::State& state, const ChainScene& scene, long steps, long timedSteps, long allocations) {
    state.counters["allocs/step"] = double(allocations) / double(timedSteps);
    state.counters["enters/step"] = double(scene.counts.enters) / double(steps);
    state.counters["exits/step"] = double(scene.counts.exits) / double(steps);
    state.counters["colliders"] = double(3 * state.range(0));
    // Seconds per timed step, shown in the time column's units.
    state.counters["step"] = benchmark::Counter(double(timedSteps), benchmark::Counter::kIsRate |
                                                                         benchmark::Counter::kInvert);
}

// Runs `frame` once per iteration, timed; between iterations, untimed, sends the chain back
// when it nears the end of the gates. The jump back re-sorts everything and swaps every pair,
// so the step after it is not timed either.
template <class Frame>
void RunChain(benchmark::State& state, int stepsPerIteration, Frame&& frame) {
    ChainScene scene(int(state.range(0)));
    scene.counts = {};
    long steps = 0, timedSteps = 0, allocations = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        frame(scene);
        allocations += bench::AllocationCount() - before;
        steps += stepsPerIteration;
        timedSteps += stepsPerIteration;
        if (scene.NeedsWrap()) {
            state.PauseTiming();
            scene.Wrap();
            scene.world().Frame(kStep);
            ++steps;
            state.ResumeTiming();
        }
    }
    Report(state, scene, steps, timedSteps, allocations);
}

// A whole 0.02 s frame: one fixed step (the followers' FixedUpdate, then physics) and the
// frame's other passes over the objects (Start checks, Update, LateUpdate).
void BM_ChainFrame(benchmark::State& state) {
    RunChain(state, 1, [](ChainScene& scene) { scene.world().Frame(kStep); });
}

// The fixed step itself: frames of ten fixed steps, so the frame's other passes count a tenth.
void BM_ChainFixedStep(benchmark::State& state) {
    constexpr int kSteps = 10;
    RunChain(state, kSteps, [](ChainScene& scene) {
        scene.world().time().maximumDeltaTime = kSteps * kStep;
        scene.world().Frame(kSteps * kStep);
    });
}

// Physics alone (integration, broadphase, pairs, events), the follow logic run untimed.
void BM_ChainPhysicsStep(benchmark::State& state) {
    std::vector<Follower*> followers;
    RunChain(state, 1, [&](ChainScene& scene) {
        if (followers.empty())
            for (Transform* t : scene.chain())
                if (auto* f = t->GetComponent<Follower>()) followers.push_back(f);
        state.PauseTiming();
        for (Follower* f : followers) f->FixedUpdate();
        state.ResumeTiming();
        scene.physics().FixedStep();
    });
}

BENCHMARK(BM_ChainFrame)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChainFixedStep)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChainPhysicsStep)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
