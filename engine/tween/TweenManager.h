#pragma once
// The world's tweens. It owns every tween and advances each once a frame after Update, routines
// and timers, on scaled or unscaled time as the tween asks. A tween whose target has been
// destroyed is dropped silently, without its completion callback.
//
// Tweens are indexed by their target (a component's under its GameObject), so asking after one target (to kill it, to
// complete the punches on it) costs what that target has, not what the whole world runs.
//
// Callbacks may start, complete and kill tweens freely, their own target's included: a tween
// started while the manager is advancing plays from the next frame, and ended tweens are only
// let go of once nothing is being advanced or visited.
//
// Tweens and their index live in one recycling pool, so starting a tween in a warmed-up run does
// not go to the heap.

#include <cstddef>
#include <functional>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/PoolAllocator.h"
#include "engine/core/System.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenManager final : public System {
public:
    explicit TweenManager(World& world);

    // Makes a tween of type T from `args` in the manager's pool and takes it in; it starts on
    // this frame's advance if made before it, else on the next.
    template <class T, class... Args>
    TweenHandle Make(Args&&... args) {
        return Add(std::allocate_shared<T>(PoolAllocator<T>(pool_), std::forward<Args>(args)...));
    }
    // Ends the tweens of `target` (given a GameObject, those of its components too); with
    // `complete` each first jumps to its end and calls its completion. Returns how many ended.
    int Kill(const Object& target, bool complete = false);
    // Whether `target` (or, given a GameObject, one of its components) has an active tween.
    bool IsTweening(const Object& target) const;
    void KillAll(bool complete = false);
    // Completes every started, active tween of `target` (as Kill reads it) that `match` accepts.
    void CompleteWhere(const Object& target, const std::function<bool(const Tweener&)>& match);
    // Tweens still to finish.
    std::size_t ActiveCount() const;
    // The pool tweens draw on for storage of their own.
    std::pmr::memory_resource* memory() const { return pool_.get(); }

    void AfterUpdate() override;

private:
    friend class Tweener;

    TweenHandle Add(std::shared_ptr<Tweener> tween);

    // Holds ended tweens in place while visits are under way; the last one out lets them go.
    class Busy {
    public:
        explicit Busy(TweenManager& m) : m_(m) { ++m_.busy_; }
        ~Busy() {
            if (--m_.busy_ == 0) m_.Sweep();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenManager& m_;
    };

    // Visits the tweens present now; tweens added meanwhile wait for the next visit.
    template <class F>
    void ForEach(F f);
    // Visits the active tweens of `target` present now, in the order they were added.
    template <class F>
    void ForEachOf(const Object& target, F f);
    void Sweep();
    void Index(Tweener& tween);
    void Unindex(Tweener& tween, const Object* key);
    // `tween`'s index key changed from `before`: it moves to its new entry.
    void Retarget(Tweener& tween, const Object* before);

    SharedPool pool_ = MakeSharedPool();  // first in, last out: the members below draw on it
    std::vector<std::shared_ptr<Tweener>> tweens_;
    std::pmr::unordered_map<const Object*, std::pmr::vector<Tweener*>> byTarget_{pool_.get()};
    int busy_ = 0;  // depth of visits under way; ended tweens stay in place until it is 0
    bool holes_ = false;  // index lists hold entries emptied during a visit
};

}  // namespace engine
