/*
 * Manages the memory of coroutine frames and chains nested routines so that one scheduler entry
 * serves them all. Awaiting a routine gives it the parent's entry and makes the parent its
 * continuation, then runs it at once. When it finishes, control goes straight back to the parent;
 * the outermost routine marks the entry done instead.
 */
#include "engine/core/Routine.h"

#include <new>
#include <utility>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Each frame starts with the pool it came from (empty: the heap), which it keeps alive, so a frame
// destroyed after its world is given back to the right place.
constexpr std::size_t kFrameHeader = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
// One whole alignment unit, though the pointer may need less, keeps the frame behind it aligned.
static_assert(sizeof(SharedPool) <= kFrameHeader);
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    SharedPool pool = World::Exists() ? World::Current().routines().pool() : nullptr;
    void* block = pool ? pool->allocate(kFrameHeader + size, kFrameHeader) : ::operator new(kFrameHeader + size);
    new (block) SharedPool(std::move(pool));
    return static_cast<std::byte*>(block) + kFrameHeader;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    void* block = static_cast<std::byte*>(frame) - kFrameHeader;
    auto* header = static_cast<SharedPool*>(block);
    // Moved to a local first: this may be the last holder, and the pool has to outlive the
    // deallocate call below.
    SharedPool pool = std::move(*header);
    header->~SharedPool();
    if (pool)
        pool->deallocate(block, kFrameHeader + size, kFrameHeader);
    else
        ::operator delete(block);
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.entry) p.entry->done = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // Destroying a suspended frame also destroys the Routine objects inside it, so a nested
    // routine it awaits goes with it.
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle_.promise().continuation = parent;
    handle_.promise().entry = parent.promise().entry;
    return handle_;
}

void Routine::await_resume() {
    // An error in the nested routine surfaces at the parent's co_await, where the parent can catch
    // it.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

namespace detail {
void Suspend(Routine::Handle h, Wait wait) {
    RoutineEntry* entry = h.promise().entry;
    if (!entry) throw std::logic_error("a routine must be started with StartCoroutine before it waits");
    World::Current().routines().Suspended(*entry, h, std::move(wait));
}
double ScaledNow() { return World::Current().time().timeAsDouble(); }
double UnscaledNow() { return World::Current().time().unscaledTimeAsDouble(); }
}  // namespace detail

}  // namespace engine
