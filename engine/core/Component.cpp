#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && gameObject_->activeInHierarchy() && gameObject_->live_;
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!awoken_ || !gameObject_->live_ || !gameObject_->activeInHierarchy() || pendingDestroy_) return;
    if (e)
        OnEnable();
    else
        OnDisable();
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!gameObject_->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return world().routines().Start(*this, std::move(routine), "");
}

Coroutine Component::StartCoroutine(const std::string& routineName) {
    auto it = routines_.find(routineName);
    if (it == routines_.end()) {
        Debug::LogError("Coroutine '" + routineName + "' couldn't be started: " + name() + " has no such routine");
        return {};
    }
    if (!gameObject_->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return world().routines().Start(*this, it->second(), routineName);
}

void Component::StopCoroutine(const Coroutine& c) {
    if (c) world().routines().Stop(c.id());
}

void Component::StopCoroutine(const std::string& routineName) { world().routines().StopNamed(*this, routineName); }

void Component::StopAllCoroutines() { world().routines().StopAll(*this); }

void Component::Invoke(const std::string& methodName, float delay) {
    world().timers().Add(*this, methodName, world().time().timeAsDouble() + delay, 0);
}

void Component::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
    world().timers().Add(*this, methodName, world().time().timeAsDouble() + delay, repeatRate);
}

void Component::CancelInvoke(const std::string& methodName) { world().timers().Cancel(*this, methodName); }
void Component::CancelInvoke() { world().timers().CancelAll(*this); }
bool Component::IsInvoking(const std::string& methodName) const { return world().timers().Has(*this, methodName); }

bool Component::SendMessage(const std::string& methodName) {
    auto it = methods_.find(methodName);
    if (it == methods_.end()) return false;
    it->second();
    return true;
}

void Component::RegisterMethod(const std::string& methodName, std::function<void()> fn) {
    methods_[methodName] = std::move(fn);
}

void Component::RegisterRoutine(const std::string& routineName, std::function<Routine()> factory) {
    routines_[routineName] = std::move(factory);
}

}  // namespace engine
