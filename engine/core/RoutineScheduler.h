#pragma once
// Runs the started routines of a world, each owned by a component. Records of ended routines are
// kept for the next ones, and routine frames come from the scheduler's pool, so a warmed-up run
// starts routines without going to the heap.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PoolAllocator.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
struct Lifetime;

struct RoutineEntry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::shared_ptr<Lifetime> ownerLife;
    std::string name;             // the name it was started by, if any
    Routine::Handle top;          // the started routine; owns nested ones through its frame
    Routine::Handle leaf;         // the innermost routine, the one that is waiting
    Wait wait;
    std::int64_t suspendedFrame = -1;
    std::int64_t suspendedFixedStep = -1;
    bool running = false;         // being resumed right now
    bool stopped = false;
    bool done = false;
};

class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Runs `routine` up to its first wait and keeps it if it did not finish.
    Coroutine Start(Component& owner, Routine routine, const std::string& name);
    void Stop(std::uint64_t id);
    void StopNamed(const Component& owner, const std::string& name);
    void StopAll(const Component& owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t Count() const;
    // Where routine frames are made.
    const SharedPool& pool() const { return pool_; }

    // The passes of the frame: after Update, after each physics step, at the end of the frame.
    void RunFramePass(std::int64_t frame);
    void RunFixedPass(std::int64_t fixedStep);
    void RunEndOfFramePass(std::int64_t frame);

    // Called from the awaitables through the routine's promise.
    void Suspended(RoutineEntry& entry, Routine::Handle leaf, Wait wait);

    std::int64_t currentFrame = 0;
    std::int64_t currentFixedStep = 0;
    double scaledNow = 0;
    double unscaledNow = 0;

private:
    bool Ready(const RoutineEntry& e, std::int64_t frame) const;
    void Resume(RoutineEntry& e);
    void Destroy(RoutineEntry& e);
    void Sweep();
    template <class Pred>
    void RunPass(Pred ready);

    SharedPool pool_ = MakeSharedPool();
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::vector<std::unique_ptr<RoutineEntry>> spare_;  // ended records, ready for reuse
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // passes in progress; removal waits until none is
};

}  // namespace engine
