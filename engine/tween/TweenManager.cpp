/*
 * Owns the tweens in one list and files those with a target in an index of raw pointers by object.
 * A visit of either holds a Busy; ending a tween only changes its state, and the outermost Busy to
 * close runs Sweep, which removes ended tweens from both. AfterUpdate advances the whole list this
 * way each frame. Callbacks may add, end or retarget tweens during a visit because neither list is
 * shortened until the visits are over.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// The index entry a query for `target` reads: a component's tweens are filed under its object.
const Object* KeyOf(const Object& target) {
    // Must agree with Tweener::indexKey, or tweens would be filed under one key and looked up
    // under another.
    if (auto* c = dynamic_cast<const Component*>(&target)) return &c->gameObject();
    return &target;
}
}  // namespace

TweenManager::TweenManager(World& world) : System(world, system_order::kTweens) {}

template <class F>
void TweenManager::ForEach(F f) {
    Busy busy(*this);
    // The count is fixed and the list read by position because a callback's Add may reallocate
    // tweens_; the Tweener itself stays put behind its shared_ptr.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tweener& t = *tweens_[i];
        if (t.active()) f(t);
    }
}

template <class F>
void TweenManager::ForEachOf(const Object& target, F f) {
    auto it = byTarget_.find(KeyOf(target));
    if (it == byTarget_.end()) return;
    Busy busy(*this);
    // Entries are only erased by Sweep, which waits for `busy`, so the list stays put; it may
    // grow meanwhile (newcomers wait for the next visit), and a tween that moves away leaves a
    // hole.
    std::pmr::vector<Tweener*>& list = it->second;
    // A callback may also add other keys: a rehash invalidates iterators of the map but not this
    // reference to the list.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Tweener* t = list[i]; t && t->TargetedBy(target)) f(*t);
}

void TweenManager::Sweep() {
    std::erase_if(tweens_, [this](const auto& t) {
        if (t->active()) return false;
        // The index holds raw pointers, so the entry must go before the tween does. The key may be
        // the address of a destroyed object; it is only looked up, not read through.
        Unindex(*t, t->indexKey());
        t->manager_ = nullptr;
        return true;
    });
    // Holes come from retargeting during a visit, and only then is the whole index walked.
    if (!holes_) return;
    holes_ = false;
    for (auto it = byTarget_.begin(); it != byTarget_.end();) {
        std::erase(it->second, nullptr);
        it = it->second.empty() ? byTarget_.erase(it) : std::next(it);
    }
}

void TweenManager::Index(Tweener& tween) {
    if (const Object* key = tween.indexKey()) byTarget_[key].push_back(&tween);
}

void TweenManager::Unindex(Tweener& tween, const Object* key) {
    if (!key) return;
    auto it = byTarget_.find(key);
    if (it == byTarget_.end()) return;
    if (busy_ > 0) {
        // A visit may be walking this list: it keeps its shape until Sweep.
        std::replace(it->second.begin(), it->second.end(), &tween, static_cast<Tweener*>(nullptr));
        holes_ = true;
        return;
    }
    std::erase(it->second, &tween);
    if (it->second.empty()) byTarget_.erase(it);
}

void TweenManager::Retarget(Tweener& tween, const Object* before) {
    // Moving between components of one GameObject keeps the key, and so the tween's place in the
    // list.
    if (before == tween.indexKey()) return;
    Unindex(tween, before);
    Index(tween);
}

TweenHandle TweenManager::Add(std::shared_ptr<Tweener> tween) {
    TweenHandle handle(tween);
    tween->manager_ = this;
    // A tween without a target is not filed yet; a later SetTarget does it through Retarget.
    Index(*tween);
    tweens_.push_back(std::move(tween));
    return handle;
}

int TweenManager::Kill(const Object& target, bool complete) {
    int count = 0;
    ForEachOf(target, [&](Tweener& t) {
        complete ? t.Complete() : t.Kill();
        ++count;
    });
    return count;
}

bool TweenManager::IsTweening(const Object& target) const {
    auto it = byTarget_.find(KeyOf(target));
    return it != byTarget_.end() &&
           std::any_of(it->second.begin(), it->second.end(),
                       [&](const Tweener* t) { return t && t->TargetedBy(target); });
}

void TweenManager::KillAll(bool complete) {
    ForEach([&](Tweener& t) { complete ? t.Complete() : t.Kill(); });
}

void TweenManager::CompleteWhere(const Object& target, const std::function<bool(const Tweener&)>& match) {
    ForEachOf(target, [&](Tweener& t) {
        // A tween still waiting out its delay is left alone.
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
    // Both deltas were read before the visit, so every tween in it gets the same step even if a
    // callback changes the time.
    ForEach([&](Tweener& t) { t.Advance(t.unscaled() ? unscaled : scaled); });
}

}  // namespace engine
