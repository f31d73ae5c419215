// The game's own step on the real gameplay scene (built from content/ over the shipped levels),
// with the hand running level 1 and a chain grown to N donuts as the magnet hands them over:
//   BM_RunningStep     one 1/60 s frame of the run: `allocs/frame` is what a frame of the run
//                      allocates on average, gates and pick-ups included; `allocs/steady` what
//                      the frames that made and destroyed no object allocate (chain donuts
//                      meeting nothing new, decorations, punches, pop-up tweens): 0 is the aim;
//   BM_ShapeGateSwap   the frame in which every donut of the chain goes through a shape gate at
//                      once: each is rebuilt from the gate's template and the old one destroyed
//                      at the end of the frame, the worst case of a chain passing a gate. Its
//                      time is the one to keep under a 60 fps frame (16.7 ms) on the machines we
//                      measure on; `allocs/swap` is what re-making one donut costs the heap.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "content/LevelBuilder.h"
#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/chain/SnakeController.h"
#include "game/core/GameConstants.h"
#include "game/decoration/DonutChildren.h"
#include "game/decoration/SnakeBody.h"
#include "game/flow/GameManager.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames after growing, untimed: the donuts line up and their price pop-ups fade.
constexpr int kSettleFrames = 120;

class GameplayRun {
public:
    explicit GameplayRun(int donuts) {
        engine::PreferenceStore::SetCurrent(store_.get());
        Game::RegisterGameScenes(world_, std::make_shared<const Game::LevelLibrary>(Game::LoadLevelLibrary(
                                             std::string(GLIMMERBAKE_SOURCE_DIR) + "/assets/levels")));
        world_.scenes().LoadScene(Game::SceneIndex::kGameplay);
        for (int i = 0; i < 3; ++i) world_.Frame(kFrame);
        chain_ = Game::GameManager::inst ? Game::GameManager::inst->PlayerController.get() : nullptr;
        if (!chain_ || int(chain_->changePrefab.size()) <= Game::DonutShapes::kDough) return;
        chain_->StartMovement();
        for (int i = 0; i < donuts; ++i) {
            engine::GameObject& donut = world_.Instantiate(chain_->changePrefab[Game::DonutShapes::kDough],
                                                           chain_->transform().position());
            chain_->GrowSnake(donut);
            donut.SetTag("Untagged");
        }
        for (int i = 0; i < kSettleFrames; ++i) world_.Frame(kFrame);
    }
    ~GameplayRun() { engine::PreferenceStore::SetCurrent(nullptr); }

    bool ready() const { return chain_ != nullptr; }
    engine::World& world() { return world_; }
    Game::SnakeController& chain() { return *chain_; }

private:
    testing_support::TempFolder folder_;
    std::unique_ptr<engine::PreferenceStore> store_ = std::make_unique<engine::PreferenceStore>(folder_.path());
    engine::World world_{1};
    Game::SnakeController* chain_ = nullptr;
};

void BM_RunningStep(benchmark::State& state) {
    GameplayRun run(int(state.range(0)));
    if (!run.ready()) return state.SkipWithError("the gameplay scene has no chain");
    long allocations = 0, frames = 0, steadyAllocations = 0, steadyFrames = 0;
    for (auto _ : state) {
        const auto& objects = run.world().objects();
        const std::size_t count = objects.size();
        // Held, so that its memory cannot go to a new object: the last object is the same one
        // after the frame only if no object was made.
        const std::shared_ptr<engine::Lifetime> last = objects.back()->lifetime();
        const long before = bench::AllocationCount();
        run.world().Frame(kFrame);
        const long made = bench::AllocationCount() - before;
        allocations += made;
        ++frames;
        // Steady: no object made or destroyed (one made and destroyed within the frame would
        // count too, which can only raise the figure).
        if (objects.size() == count && objects.back()->lifetime() == last) {
            steadyAllocations += made;
            ++steadyFrames;
        }
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    state.counters["allocs/steady"] = steadyFrames ? double(steadyAllocations) / double(steadyFrames) : 0.0;
    state.counters["steady frames"] = double(steadyFrames);
    state.counters["chain"] = double(run.chain().BodyParts.size());
}

void BM_ShapeGateSwap(benchmark::State& state) {
    GameplayRun run(int(state.range(0)));
    if (!run.ready()) return state.SkipWithError("the gameplay scene has no chain");
    std::vector<Game::SnakeBody*> bodies;
    long swapped = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bodies.clear();
        for (auto& part : run.chain().BodyParts)
            if (part)
                if (auto* body = part->GetComponent<Game::SnakeBody>()) bodies.push_back(body);
        state.ResumeTiming();
        const long before = bench::AllocationCount();
        for (Game::SnakeBody* body : bodies) body->ChangeShape(Game::DonutShapes::kDough);
        run.world().Frame(kFrame);
        allocations += bench::AllocationCount() - before;
        swapped += long(bodies.size());
    }
    state.counters["swapped/frame"] = double(swapped) / double(state.iterations());
    state.counters["allocs/swap"] = double(allocations) / double(swapped);
}

// Fixed iteration counts keep every measured frame inside level 1's run.
BENCHMARK(BM_RunningStep)->Arg(30)->Arg(300)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShapeGateSwap)->Arg(300)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
