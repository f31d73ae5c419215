/*
 * Runs started routines from one wait to the next and recycles their records. Start resumes a
 * routine immediately; each wait it reaches is stored in its entry, and the frame, fixed-step and
 * end-of-frame passes resume the entries whose wait is over. An entry's top is the outermost
 * frame, which is the one destroyed, while its leaf is the innermost, which is the one resumed.
 * Ended entries are marked done, and Sweep removes them once no pass or resume is under way.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (!e->done && e->top) e->top.destroy();
}

Coroutine RoutineScheduler::Start(Component& owner, Routine routine, const std::string& name) {
    if (!routine) return {};
    std::unique_ptr<RoutineEntry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<RoutineEntry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
    }
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->ownerLife = owner.lifetime();
    owner.startedRoutines_ = true;
    entry->name = name;
    entry->top = routine.release();
    entry->leaf = entry->top;
    entry->top.promise().entry = entry.get();
    RoutineEntry& e = *entry;
    entries_.push_back(std::move(entry));
    // Copied out now, because a routine that finishes within Resume has its entry reset for reuse
    // by Sweep.
    std::uint64_t id = e.id;
    Resume(e);
    Sweep();
    return Coroutine(id);
}

void RoutineScheduler::Suspended(RoutineEntry& e, Routine::Handle leaf, Wait wait) {
    e.leaf = leaf;
    e.wait = std::move(wait);
    e.suspendedFrame = currentFrame;
    e.suspendedFixedStep = currentFixedStep;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    // While this is set, a routine that stops itself is only flagged, since a frame must not be
    // destroyed while it executes.
    e.running = true;
    ++depth_;
    e.leaf.resume();
    --depth_;
    e.running = false;
    if (e.done || e.top.done()) {
        // Taken before Destroy, which frees the frame the error is stored in.
        std::exception_ptr error = e.top.promise().error;
        Destroy(e);
        if (error) std::rethrow_exception(error);
    } else if (e.stopped) {
        Destroy(e);
    }
}

void RoutineScheduler::Destroy(RoutineEntry& e) {
    if (e.running) {
        e.stopped = true;  // destroyed once it reaches its next wait
        return;
    }
    if (e.top) e.top.destroy();
    e.top = nullptr;
    e.leaf = nullptr;
    e.done = true;
}

void RoutineScheduler::Stop(std::uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id && !e->done) Destroy(*e);
    Sweep();
}

void RoutineScheduler::StopNamed(const Component& owner, const std::string& name) {
    for (auto& e : entries_)
        if (e->owner == &owner && e->name == name && !e->done) Destroy(*e);
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    // Called for every component torn down; a search of every routine is for those that ran one.
    if (!owner.startedRoutines_) return;
    for (auto& e : entries_)
        if (e->owner == &owner && !e->done) Destroy(*e);
    Sweep();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    // A routine that has stopped itself counts as ended at once, though its frame lives until its
    // next wait.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == id && !e->done && !e->stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const auto& e) { return !e->done && !e->stopped; });
}

bool RoutineScheduler::Ready(const RoutineEntry& e, std::int64_t frame) const {
    // A wait begun in frame 10 is not over for this pass before frame 11, even one of zero
    // seconds.
    if (frame <= e.suspendedFrame) return false;
    switch (e.wait.kind) {
        case Wait::Kind::NextFrame: return true;
        case Wait::Kind::Seconds: return scaledNow + kTimeEpsilon >= e.wait.until;
        case Wait::Kind::Realtime: return unscaledNow + kTimeEpsilon >= e.wait.until;
        case Wait::Kind::Until: return e.wait.condition();
        default: return false;
    }
}

template <class Pred>
void RoutineScheduler::RunPass(Pred ready) {
    ++depth_;
    // Routines started during the pass wait for the next one.
    std::size_t n = entries_.size();
    std::exception_ptr error;
    for (std::size_t i = 0; i < n; ++i) {
        // Looked up by index each time, as a routine started here may reallocate the vector; the
        // entry itself stays put on the heap.
        RoutineEntry& e = *entries_[i];
        if (e.done || e.stopped || !e.ownerLife->alive || !ready(e)) continue;
        try {
            Resume(e);
        } catch (...) {
            // The other routines still get their turn; the first error is rethrown after the sweep
            // and later ones are dropped.
            if (!error) error = std::current_exception();
        }
    }
    --depth_;
    Sweep();
    if (error) std::rethrow_exception(error);
}

void RoutineScheduler::RunFramePass(std::int64_t frame) {
    currentFrame = frame;
    RunPass([&](const RoutineEntry& e) { return Ready(e, frame); });
}

void RoutineScheduler::RunFixedPass(std::int64_t fixedStep) {
    currentFixedStep = fixedStep;
    RunPass([&](const RoutineEntry& e) {
        // A wait recorded during step 5 is over at step 6.
        return e.wait.kind == Wait::Kind::FixedUpdate && fixedStep > e.suspendedFixedStep;
    });
}

void RoutineScheduler::RunEndOfFramePass(std::int64_t frame) {
    RunPass([&](const RoutineEntry& e) {
        // Unlike in Ready, the same frame counts: a wait begun in frame 10's routine pass ends at
        // the close of frame 10.
        return e.wait.kind == Wait::Kind::EndOfFrame && frame >= e.suspendedFrame;
    });
}

void RoutineScheduler::Sweep() {
    if (depth_ > 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::unique_ptr<RoutineEntry>& e = entries_[i];
        if (!e->done) {
            // Survivors slide down in order: with the middle of three done, the third moves to
            // slot 1 and two are kept.
            if (kept != i) entries_[kept] = std::move(e);
            ++kept;
            continue;
        }
        // Reset in place: the name keeps its storage for the next routine.
        std::string name = std::move(e->name);
        name.clear();
        *e = RoutineEntry{};
        e->name = std::move(name);
        spare_.push_back(std::move(e));
    }
    entries_.resize(kept);
}

}  // namespace engine
