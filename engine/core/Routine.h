#pragma once
// Timed routines as C++20 coroutines. A routine suspends on one of the awaitables below and the
// world's scheduler resumes it when the wait is over. `co_await OtherRoutine()` runs a nested
// routine to its end before going on.
//
// A routine's frame comes from the current world's routine pool (from the heap when there is no
// world), so starting routines in a warmed-up run does not go to the heap.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

// What a suspended routine waits for.
struct Wait {
    enum class Kind { NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until };
    Kind kind = Kind::NextFrame;
    double until = 0;                 // Seconds: scaled time; Realtime: unscaled time
    std::function<bool()> condition;  // Until
};

struct RoutineEntry;  // the scheduler's record of one started routine

class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return bool(handle_); }
    Handle handle() const { return handle_; }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a routine runs it nested, inside the awaiting routine's turn.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    Handle handle_;
};

// Handle to a started routine, for StopCoroutine; empty if the routine could not start.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    std::uint64_t id_ = 0;
};

namespace detail {
// Records the wait on the routine's scheduler entry; used by the awaitables.
void Suspend(Routine::Handle h, Wait wait);
double ScaledNow();
double UnscaledNow();

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { Suspend(h, std::move(wait)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the first frame whose scaled time has passed `seconds` from now.
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {{Wait::Kind::Seconds, detail::ScaledNow() + seconds, {}}};
}
// As WaitForSeconds, on unscaled time: goes on while the game's time scale is 0.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {{Wait::Kind::Realtime, detail::UnscaledNow() + seconds, {}}};
}
// Resumes in the next frame's routine pass.
inline detail::WaitAwaiter NextFrame() { return {{Wait::Kind::NextFrame, 0, {}}}; }
// Resumes at the end of this frame, after LateUpdate.
inline detail::WaitAwaiter WaitForEndOfFrame() { return {{Wait::Kind::EndOfFrame, 0, {}}}; }
// Resumes after the next physics step.
inline detail::WaitAwaiter WaitForFixedUpdate() { return {{Wait::Kind::FixedUpdate, 0, {}}}; }
// Resumes on the first routine pass where `condition` holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{Wait::Kind::Until, 0, std::move(condition)}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace engine
