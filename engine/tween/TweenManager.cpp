#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

TweenManager::TweenManager(World& world) : System(world, system_order::kTweens) {}

template <class F>
void TweenManager::ForEach(F f) {
    struct Busy {
        TweenManager& m;
        explicit Busy(TweenManager& manager) : m(manager) { ++m.busy_; }
        ~Busy() {
            if (--m.busy_ == 0) m.Sweep();
        }
    } busy(*this);
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tweener> t = tweens_[i];
        if (t->active()) f(*t);
    }
}

void TweenManager::Sweep() {
    std::erase_if(tweens_, [](const auto& t) { return !t->active(); });
}

TweenHandle TweenManager::Add(std::shared_ptr<Tweener> tween) {
    TweenHandle handle(tween);
    tweens_.push_back(std::move(tween));
    return handle;
}

int TweenManager::Kill(const Object& target, bool complete) {
    int count = 0;
    ForEach([&](Tweener& t) {
        if (!t.TargetedBy(target)) return;
        complete ? t.Complete() : t.Kill();
        ++count;
    });
    return count;
}

bool TweenManager::IsTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t->TargetedBy(target); });
}

void TweenManager::KillAll(bool complete) {
    ForEach([&](Tweener& t) { complete ? t.Complete() : t.Kill(); });
}

void TweenManager::CompleteWhere(const std::function<bool(const Tweener&)>& match) {
    ForEach([&](Tweener& t) {
        if (t.started() && match(t)) t.Complete();
    });
}

std::size_t TweenManager::ActiveCount() const {
    return std::size_t(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active(); }));
}

void TweenManager::AfterUpdate() {
    const TimeState& time = world().time();
    float scaled = time.deltaTime();
    float unscaled = time.unscaledDeltaTime();
    ForEach([&](Tweener& t) { t.Advance(t.unscaled() ? unscaled : scaled); });
}

}  // namespace engine
