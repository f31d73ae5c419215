#pragma once
// A weak handle to one tween, with fluent setters: Tween::Move(t, to, 1).SetEase(Ease::Linear)
// .OnComplete(fn). Once the tween has ended (or its target died) every call does nothing.

#include <functional>
#include <memory>

#include "engine/tween/Tweener.h"

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tweener> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    // Seconds to wait before starting; the start values are read when the delay ends.
    TweenHandle& SetDelay(float seconds);
    // `loops` plays in all, -1 for ever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // With true the tween runs on unscaled time, through timeScale 0.
    TweenHandle& SetUpdate(bool unscaledTime);
    // The end value becomes a change from the start value. Call it before From().
    TweenHandle& SetRelative(bool relative = true);
    // Ties the tween (a value tween, say) to an object: it dies silently with it.
    TweenHandle& SetTarget(const Object& target);
    // Plays from the given value to the current one; jumps to the given value at once.
    TweenHandle& From();
    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);

    // Stops the tween; with `complete` it first jumps to the end and calls its completion.
    void Kill(bool complete = false);
    // Jumps to the end, applies the final value and calls the completion callback.
    void Complete();
    void Pause();
    void Play();

    // Still to finish: not completed, not killed, target alive.
    bool IsActive() const;
    // Active and not paused (waiting out a delay counts as playing).
    bool IsPlaying() const;
    // Seconds played since the delay ended, loops included; 0 once the manager has dropped it.
    float Elapsed() const;

private:
    template <class F>
    TweenHandle& With(F f) {
        if (auto t = tween_.lock(); t && t->active()) f(*t);
        return *this;
    }

    std::weak_ptr<Tweener> tween_;
};

}  // namespace engine
