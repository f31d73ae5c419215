/*
 * Forwards a component's requests to its GameObject and, through it, to the World, whose routine
 * scheduler and timers do the work with this component passed as the owner. The component itself
 * holds only its state flags and the optional tables that map names to methods and routines. Names
 * must be registered before SendMessage or a start by name can find them.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

// These accessors follow gameObject_ unchecked. It is set by GameObject::Attach after
// construction, so a constructor must not call them.
Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
    // awoken_ is set just before Awake runs, so this can already be true inside Awake.
    return enabled_ && awoken_ && gameObject_->activeInHierarchy() && gameObject_->live_;
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Comes before the early return, so the world is told even when no hook can run yet.
    if (e) gameObject_->world().StartsMayRun();
    // In these states only the flag changes; GameObject::Wake reads it later and calls OnEnable if
    // it is still set.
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
    const std::function<Routine()>* factory = nullptr;
    if (names_)
        if (auto it = names_->routines.find(routineName); it != names_->routines.end()) factory = &it->second;
    if (!factory) {
        Debug::LogError("Coroutine '" + routineName + "' couldn't be started: " + name() + " has no such routine");
        return {};
    }
    // Checked before the factory is called, so a refused start creates no routine.
    if (!gameObject_->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    // Each start calls the factory for a fresh Routine; the name goes along so StopCoroutine can
    // find it by name.
    return world().routines().Start(*this, (*factory)(), routineName);
}

void Component::StopCoroutine(const Coroutine& c) {
    if (c) world().routines().Stop(c.id());
}

void Component::StopCoroutine(const std::string& routineName) { world().routines().StopNamed(*this, routineName); }

void Component::StopAllCoroutines() { world().routines().StopAll(*this); }

void Component::Invoke(const std::string& methodName, float delay) {
    // The due time is absolute: at time 12 a delay of 1.5 gives 13.5. The final 0 means no repeat.
    world().timers().Add(*this, methodName, world().time().timeAsDouble() + delay, 0);
}

void Component::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
    // A repeatRate of 0 makes this the same call as Invoke.
    world().timers().Add(*this, methodName, world().time().timeAsDouble() + delay, repeatRate);
}

void Component::CancelInvoke(const std::string& methodName) { world().timers().Cancel(*this, methodName); }
void Component::CancelInvoke() { world().timers().CancelAll(*this); }
bool Component::IsInvoking(const std::string& methodName) const { return world().timers().Has(*this, methodName); }

bool Component::SendMessage(const std::string& methodName) {
    if (!names_) return false;
    auto it = names_->methods.find(methodName);
    if (it == names_->methods.end()) return false;
    // A copy: the method may register or replace methods while it runs.
    std::function<void()> fn = it->second;
    fn();
    return true;
}

bool Component::HasMethod(const std::string& methodName) const {
    return names_ && names_->methods.count(methodName) != 0;
}

// Creates the tables on first registration; lookups test names_ instead, so asking never
// allocates.
Component::NameTables& Component::names() {
    if (!names_) names_ = std::make_unique<NameTables>();
    return *names_;
}

void Component::RegisterMethod(const std::string& methodName, std::function<void()> fn) {
    // Registering a name again replaces the earlier function.
    names().methods[methodName] = std::move(fn);
}

void Component::RegisterRoutine(const std::string& routineName, std::function<Routine()> factory) {
    names().routines[routineName] = std::move(factory);
}

}  // namespace engine
