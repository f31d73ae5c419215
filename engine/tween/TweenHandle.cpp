/*
 * Forwards settings and controls to a tween that may already be gone. Setters and controls hand a
 * lambda to With, which locks the weak pointer and runs it only while the tween is active; a
 * setter returns the handle either way, so a chain carries on after the tween has ended. The const
 * queries lock for themselves because they have an answer to give.
 */
#include "engine/tween/TweenHandle.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    return With([&](Tweener& t) { t.SetEase(ease); });
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    return With([&](Tweener& t) { t.SetDelay(seconds); });
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    return With([&](Tweener& t) { t.SetLoops(loops, type); });
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    return With([&](Tweener& t) { t.SetUnscaled(unscaledTime); });
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    return With([&](Tweener& t) { t.SetRelative(relative); });
}

TweenHandle& TweenHandle::SetTarget(const Object& target) {
    return With([&](Tweener& t) { t.SetTarget(target); });
}

TweenHandle& TweenHandle::From() {
    return With([](Tweener& t) { t.From(); });
}

TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    // fn can be moved from because With runs the lambda at most once.
    return With([&](Tweener& t) { t.OnStart(std::move(fn)); });
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    return With([&](Tweener& t) { t.OnUpdate(std::move(fn)); });
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    return With([&](Tweener& t) { t.OnComplete(std::move(fn)); });
}

void TweenHandle::Kill(bool complete) {
    // Completing a tween that has not started also starts it, so OnStart runs before the
    // completion callback.
    With([&](Tweener& t) { complete ? t.Complete() : t.Kill(); });
}

void TweenHandle::Complete() {
    With([](Tweener& t) { t.Complete(); });
}

void TweenHandle::Pause() {
    With([](Tweener& t) { t.SetPaused(true); });
}

void TweenHandle::Play() {
    With([](Tweener& t) { t.SetPaused(false); });
}

bool TweenHandle::IsActive() const {
    auto t = tween_.lock();
    return t && t->active();
}

bool TweenHandle::IsPlaying() const {
    auto t = tween_.lock();
    return t && t->active() && !t->paused();
}

float TweenHandle::Elapsed() const {
    auto t = tween_.lock();
    // active() is not asked here, so a finished tween still reports its time while something owns
    // it.
    return t ? t->elapsed() : 0.0f;
}

}  // namespace engine
