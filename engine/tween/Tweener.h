#pragma once
// One tween: its timing (delay, loops, ease, scaled or unscaled time), its callbacks and the
// object it belongs to. Subclasses say what is animated. The TweenManager owns every tween and
// advances it once a frame; game code reaches it through a TweenHandle.

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class TweenManager;

enum class LoopType {
    Restart,      // every loop plays again from the start value
    Yoyo,         // every second loop plays backwards, so an even count ends at the start
    Incremental,  // every loop goes on from where the last ended, by the same change
};

class Tweener {
public:
    explicit Tweener(float duration, Ease ease = Ease::OutQuad);
    virtual ~Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // --- settings; they are read as the tween plays, so set them right after creating it
    void SetEase(Ease ease) { ease_ = ease; }
    // Seconds to wait before the tween starts and reads its start values.
    void SetDelay(float seconds) { delay_ = seconds; }
    // `loops` plays in all (0 and 1 both mean once), -1 for ever.
    void SetLoops(int loops, LoopType type);
    // Unscaled tweens run on real time: on through a pause by timeScale 0.
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    // The end value becomes a change from the start value. Call it before From().
    void SetRelative(bool relative) { relative_ = relative; }
    // Ties the tween to `target`: it is found by it and dies silently with it.
    void SetTarget(const Object& target);
    // Plays from the end value to the current one instead: the current value is read now and the
    // end value is applied at once, so the target does not show its final state during a delay.
    void From();
    void SetPaused(bool paused) { paused_ = paused; }
    // A callback may replace or clear its own slot while it runs (nullptr clears); the change
    // holds once it returns.
    void OnStart(std::function<void()> fn) { onStart_.Set(std::move(fn)); }
    void OnUpdate(std::function<void()> fn) { onUpdate_.Set(std::move(fn)); }
    void OnComplete(std::function<void()> fn) { onComplete_.Set(std::move(fn)); }

    // --- state
    // Neither finished nor killed, and its target (if any) still exists.
    bool active() const;
    bool started() const { return started_; }
    bool paused() const { return paused_; }
    bool unscaled() const { return unscaled_; }
    // Seconds played since the delay ended, loops included.
    float elapsed() const { return float(played_); }
    // Whether `target` is this tween's target, or a GameObject whose component is.
    bool TargetedBy(const Object& target) const;
    // What the manager files this tween under: the target's GameObject, else the target; or
    // nullptr without a target.
    const Object* indexKey() const;

    // --- driving
    // Plays `dt` seconds: the delay first, then the loops; completes at the end.
    void Advance(float dt);
    // Jumps to the end of the last loop (of the current one when looping for ever), applies the
    // final value and calls the completion callback. Nothing happens if the tween has ended.
    void Complete();
    // Stops the tween where it is, without callbacks.
    void Kill();

protected:
    bool relative() const { return relative_; }
    // Reads the start values from the target (and works out the end from them).
    virtual void Capture() = 0;
    // Sets the target to `progress` of the way from start to end; exactly the start value at 0 and
    // the end value at 1; eases may overshoot.
    virtual void Apply(float progress) = 0;
    // Moves start and end on by one change, for incremental loops.
    virtual void NextIncrement() {}
    // Called once when the tween completes or is killed while its target lives, before callbacks.
    virtual void Ended() {}

private:
    friend class TweenManager;

    void Start();
    void Finish();
    void ApplyAt(float loopProgress);
    bool LastLoop() const { return loops_ >= 0 && loop_ >= loops_ - 1; }

    double duration_;
    double delay_ = 0;
    Ease ease_;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool relative_ = false;
    bool from_ = false;
    bool paused_ = false;

    const Object* target_ = nullptr;
    const GameObject* targetObject_ = nullptr;  // the target's object, to kill by GameObject
    std::shared_ptr<Lifetime> targetLife_;
    TweenManager* manager_ = nullptr;  // the manager that files this tween, while it does

    // One callback. While it runs it is held outside the slot, so that setting the slot from inside
    // never destroys the running function; a change of `sets` tells that it was set meanwhile.
    struct Callback {
        std::function<void()> fn;
        unsigned sets = 0;
        void Set(std::function<void()> f) {
            fn = std::move(f);
            ++sets;
        }
        void Call();
    };

    Callback onStart_, onUpdate_, onComplete_;

    double waited_ = 0;    // of the delay
    double loopTime_ = 0;  // into the current loop
    double played_ = 0;
    int loop_ = 0;
    bool captured_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool killed_ = false;
};

}  // namespace engine
