#pragma once
// The world's tweens. It owns every tween and advances each once a frame after Update, routines
// and timers, on scaled or unscaled time as the tween asks. A tween whose target has been
// destroyed is dropped silently, without its completion callback.
//
// Callbacks may start, complete and kill tweens freely, their own target's included: a tween
// started while the manager is advancing plays from the next frame, and ended tweens are only
// let go of once nothing is being advanced.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenManager final : public System {
public:
    explicit TweenManager(World& world);

    // Takes `tween` in; it starts on this frame's advance if added before it, else on the next.
    TweenHandle Add(std::shared_ptr<Tweener> tween);
    // Ends the tweens of `target` (given a GameObject, those of its components too); with
    // `complete` each first jumps to its end and calls its completion. Returns how many ended.
    int Kill(const Object& target, bool complete = false);
    // Whether `target` (or, given a GameObject, one of its components) has an active tween.
    bool IsTweening(const Object& target) const;
    void KillAll(bool complete = false);
    // Completes every started, active tween that `match` accepts.
    void CompleteWhere(const std::function<bool(const Tweener&)>& match);
    // Tweens still to finish.
    std::size_t ActiveCount() const;

    void AfterUpdate() override;

private:
    // Visits the tweens present now, holding each alive while `f` runs; tweens added meanwhile
    // wait for the next visit.
    template <class F>
    void ForEach(F f);
    void Sweep();

    std::vector<std::shared_ptr<Tweener>> tweens_;
    int busy_ = 0;  // depth of visits under way; ended tweens stay in place until it is 0
};

}  // namespace engine
