#pragma once
// Base of every behaviour attached to a GameObject, with the lifecycle hooks the engine calls.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // A disabled component gets no Start, Update, FixedUpdate or LateUpdate.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const;

    // Lifecycle. Awake once when the object first becomes active; OnEnable/OnDisable when the
    // component starts or stops taking part; Start before its first Update; OnDestroy when it is
    // really destroyed (only if it was awake).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    // Routines belong to this component: they end when it is destroyed or its object deactivated.
    Coroutine StartCoroutine(Routine routine);
    // Starts the routine registered under `routineName`; logs an error if there is none.
    Coroutine StartCoroutine(const std::string& routineName);
    void StopCoroutine(const Coroutine& c);
    // Stops every running routine started under `routineName`.
    void StopCoroutine(const std::string& routineName);
    void StopAllCoroutines();

    // Runs the method registered under `methodName` after `delay` scaled seconds (then every
    // `repeatRate` seconds if it is positive). Timers end with the component.
    void Invoke(const std::string& methodName, float delay);
    void InvokeRepeating(const std::string& methodName, float delay, float repeatRate);
    void CancelInvoke(const std::string& methodName);
    void CancelInvoke();
    bool IsInvoking(const std::string& methodName) const;

    // Calls the method registered under `methodName`; false if there is none.
    bool SendMessage(const std::string& methodName);
    bool HasMethod(const std::string& methodName) const;
    // Whether the class overrides OnTriggerEnter or OnTriggerExit (physics skips the others).
    bool listensToTriggers() const { return hooks_ & kTrigger; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    Component() = default;
    // The per-class name tables: operations and routines that can be reached by name.
    void RegisterMethod(const std::string& methodName, std::function<void()> fn);
    void RegisterRoutine(const std::string& routineName, std::function<Routine()> factory);

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    // Which of Start, Update, FixedUpdate and LateUpdate the concrete class overrides, so the
    // frame visits only the components that have something to do in each pass.
    enum Hook : std::uint8_t { kStart = 1, kUpdate = 2, kFixedUpdate = 4, kLateUpdate = 8, kTrigger = 16 };
    template <class T>
    static constexpr std::uint8_t HooksOf();

    GameObject* gameObject_ = nullptr;
    std::uint8_t hooks_ = 0;
    std::uint64_t order_ = 0;  // when it joined the world's pass lists, which are kept in this order
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startedRoutines_ = false;  // ever: most components never start one and skip the stop
    bool pendingDestroy_ = false;
    bool dead_ = false;  // being freed: off every list of the world
    // Made on first registration: most components register nothing, and a lean component keeps
    // the objects that every frame walks close together in memory.
    struct NameTables {
        std::unordered_map<std::string, std::function<void()>> methods;
        std::unordered_map<std::string, std::function<Routine()>> routines;
    };
    NameTables& names();
    std::unique_ptr<NameTables> names_;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
constexpr std::uint8_t Component::HooksOf() {
    using Plain = void (Component::*)();
    using TriggerHook = void (Component::*)(Collider&);
    const bool trigger = !std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                         !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>;
    return (trigger ? kTrigger : 0) | (std::is_same_v<decltype(&T::Start), Plain> ? 0 : kStart) |
           (std::is_same_v<decltype(&T::Update), Plain> ? 0 : kUpdate) |
           (std::is_same_v<decltype(&T::FixedUpdate), Plain> ? 0 : kFixedUpdate) |
           (std::is_same_v<decltype(&T::LateUpdate), Plain> ? 0 : kLateUpdate);
}
template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace engine
