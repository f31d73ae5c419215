/*
 * Takes one tween through delay, start, loops and end. Advance spends time on the delay, lets
 * Start capture the values, then turns loop time into eased progress that ApplyAt hands to the
 * subclass. Completion goes through Finish, from Advance or Complete, while Kill ends the tween
 * without callbacks. onStart may end the tween, so active() is asked again after Start.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

void Tweener::Callback::Call() {
    if (!fn) return;
    const unsigned before = sets;
    // The slot is empty while the function runs, so a nested Call, as when onUpdate completes its
    // own tween, returns at once.
    std::function<void()> running = std::exchange(fn, nullptr);
    running();
    // Comparing counts instead of testing fn for empty lets a clear with nullptr stand.
    if (sets == before) fn = std::move(running);
}

Tweener::Tweener(float duration, Ease ease) : duration_(std::max(0.0f, duration)), ease_(ease) {}

void Tweener::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
}

void Tweener::SetTarget(const Object& target) {
    // Read before the fields change: Retarget needs the old key to find the old entry.
    const Object* before = indexKey();
    target_ = &target;
    targetLife_ = target.lifetime();
    if (auto* c = dynamic_cast<const Component*>(&target))
        targetObject_ = &c->gameObject();
    else
        targetObject_ = dynamic_cast<const GameObject*>(&target);
    if (manager_) manager_->Retarget(*this, before);
}

const Object* Tweener::indexKey() const {
    if (targetObject_) return targetObject_;
    return target_;
}

bool Tweener::active() const { return !finished_ && !killed_ && (!targetLife_ || targetLife_->alive); }

bool Tweener::TargetedBy(const Object& target) const {
    return active() && (target_ == &target || targetObject_ == &target);
}

void Tweener::From() {
    if (!active() || captured_) return;
    Capture();
    captured_ = true;
    from_ = true;
    ApplyAt(0);
}

void Tweener::Start() {
    started_ = true;
    if (!captured_) {
        Capture();
        captured_ = true;
    }
    onStart_.Call();
}

void Tweener::ApplyAt(float loopProgress) {
    // loop_ counts from 0. With 2 Yoyo loops the tween ends in loop 1, where progress 1 is
    // mirrored to 0.
    bool backwards = loopType_ == LoopType::Yoyo && loop_ % 2 == 1;
    float p = EaseAt(ease_, backwards ? 1 - loopProgress : loopProgress);
    Apply(from_ ? 1 - p : p);
}

void Tweener::Advance(float dt) {
    if (!active() || paused_) return;
    double left = dt;
    if (!started_) {
        waited_ += dt;
        if (waited_ + kTimeEpsilon < delay_) return;
        // Time beyond the delay goes to the first loop: delay 0.5, waited 0.48 and dt 0.05 leave
        // 0.03.
        left = std::max(0.0, waited_ - delay_);
        Start();
        if (!active()) return;
    }
    // Without a duration the loop below would never end for an endless tween, so it finishes at
    // once.
    if (duration_ <= 0) {
        Finish();
        return;
    }
    loopTime_ += left;
    played_ += left;
    // A long frame may span several loops: duration 1 and loopTime_ 2.3 move two loops on and
    // leave 0.3, if that many remain.
    while (loopTime_ + kTimeEpsilon >= duration_ && !LastLoop()) {
        loopTime_ = std::max(0.0, loopTime_ - duration_);
        ++loop_;
        if (loopType_ == LoopType::Incremental) NextIncrement();
    }
    if (loopTime_ + kTimeEpsilon >= duration_) {
        Finish();
        return;
    }
    ApplyAt(float(loopTime_ / duration_));
    onUpdate_.Call();
}

void Tweener::Complete() {
    if (!active()) return;
    if (!started_) {
        Start();
        if (!active()) return;
    }
    Finish();
}

void Tweener::Kill() {
    if (!active()) return;
    killed_ = true;
    Ended();
}

void Tweener::Finish() {
    if (loops_ > 0) {
        // Skipped loops are still stepped through so the end value adds up: 3 Incremental loops
        // from 0 to 10 end at 30.
        while (loop_ < loops_ - 1) {
            ++loop_;
            if (loopType_ == LoopType::Incremental) NextIncrement();
        }
        played_ = duration_ * loops_;
    }
    ApplyAt(1);
    // Marked ended before the callbacks, so a callback that completes this target's tweens does
    // not complete this one twice.
    finished_ = true;
    Ended();
    onUpdate_.Call();
    // The setter run by ApplyAt may have killed the tween before it was marked finished; then
    // completion is not called.
    if (!killed_) onComplete_.Call();
}

}  // namespace engine
