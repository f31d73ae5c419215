#pragma once
// One running game world: its objects and scenes, clock, random source, routines, timers and
// systems. The app makes one; each test makes a fresh one. Only one exists at a time.

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/System.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TimerScheduler.h"

namespace engine {

class World {
public:
    explicit World(std::uint64_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that exists now; throws std::logic_error if there is none.
    static World& Current();
    static bool Exists();

    // --- objects
    // A new object at the top level (or under `parent`), running at once unless a template or
    // scene is being built.
    GameObject& CreateGameObject(const std::string& name, Transform* parent = nullptr);
    // Builds a fresh tree from `t`, placed at `position`/`rotation` in world space (or where the
    // builder left it), under `parent`. Awake and OnEnable have run when this returns.
    GameObject& Instantiate(const Template& t, std::optional<vec3> position = std::nullopt,
                            std::optional<quat> rotation = std::nullopt, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& t, Transform* parent) {
        return Instantiate(t, std::nullopt, std::nullopt, parent);
    }
    // Destroys the object and its children at the end of the frame (or `delay` seconds later).
    void Destroy(GameObject& obj, float delay = 0);
    void Destroy(Component& c);
    // Keeps the object's top-level ancestor across scene loads.
    void DontDestroyOnLoad(GameObject& obj);
    bool IsPersistent(const GameObject& obj) const;

    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Every object, running or being built, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- frame
    // Runs one frame of `unscaledDt` seconds.
    void Frame(float unscaledDt);
    // Runs frames of frameTime until `seconds` of unscaled time have passed.
    void Step(float seconds);
    // The frame length that Step uses (headless runs are stepped with it).
    float frameTime = 1.0f / 60.0f;

    ScreenState& screen() { return screen_; }
    const ScreenState& screen() const { return screen_; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RandomSource& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    TimerScheduler& timers() { return timers_; }
    SceneManager& scenes() { return scenes_; }

    // --- systems
    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    // --- application notifications, sent to every component of every running object
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // --- used by scenes and the engine itself
    // Builds objects without waking them, then wakes everything built (for scene builders).
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    // Destroys every object not kept across loads, at once.
    void UnloadSceneObjects();

    // Change versions of every transform side by side, so a system checking thousands of
    // transforms for movement reads one small array instead of each transform.
    const std::uint64_t* transformVersions() const { return transformVersions_.data(); }
    std::uint32_t AllocateTransformVersion();
    void ReleaseTransformVersion(std::uint32_t slot) { freeVersionSlots_.push_back(slot); }
    void BumpTransformVersion(std::uint32_t slot) { ++transformVersions_[slot]; }
    // A value never handed out before, for Transform::structureVersion().
    std::uint64_t NextStructureStamp() { return ++structureStamps_; }

private:
    friend class GameObject;
    friend class Component;

    // Puts a new component on the lists of the passes it takes part in.
    void Enlist(Component& c);
    // The next place in creation order, or the holder's while its content is built.
    std::uint64_t NextOrder() { return contentOrder_ ? contentOrder_ : ++order_; }
    // Builds `content` into `holder` and moves what it made to the holder's place in the object
    // list and the pass lists, where it would be had it been built with the holder.
    void BuildContent(GameObject& holder, const Template& content);
    // Where `c` is in `list` now (it is there), after content was moved into the lists.
    static std::size_t IndexOf(const std::vector<Component*>& list, const Component& c);
    void RunStarts();
    // Something happened that may let a waiting component start: it was enlisted, enabled, woken
    // or its object came alive or active.
    void StartsMayRun() { startsMayRun_ = true; }
    void RunFixedSteps();
    template <class Hook>
    void ForEachRunning(const std::vector<Component*>& list, Hook hook);
    template <class Hook>
    void ForEachAwake(Hook hook);
    const std::vector<System*>& SystemsNow();
    // Destroys these trees now: OnDisable, OnDestroy, then the objects are freed.
    void DestroyNow(const std::vector<GameObject*>& roots);
    void FlushDestroys();
    static void MarkDestroyPending(GameObject& obj);
    // Takes components marked dead off the pass lists; run before they are freed.
    void PurgeDead();
    void AddSystem(std::type_index type, std::unique_ptr<System> s);

    TimeState time_;
    ScreenState screen_;
    RandomSource random_;
    RoutineScheduler routines_;
    TimerScheduler timers_;
    SceneManager scenes_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct DelayedDestroy {
        Ref<GameObject> obj;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    // DestroyNow's lists, kept between calls; `destroying_` while the outermost call uses them.
    std::vector<GameObject*> doomedScratch_;
    std::vector<Ref<GameObject>> builtScratch_;  // EndBuild's, kept between builds
    std::vector<std::unique_ptr<GameObject>> ownedScratch_;
    bool destroying_ = false;
    // FlushDestroys' lists, swapped with the queues.
    std::vector<Component*> flushingComponents_;
    std::vector<GameObject*> flushingObjects_;
    std::vector<Component*> startList_;  // enlisted, not started yet
    bool startsMayRun_ = false;
    std::vector<Component*> updateList_;
    std::vector<Component*> fixedUpdateList_;
    std::vector<Component*> lateUpdateList_;
    std::vector<std::uint64_t> transformVersions_;
    std::vector<std::uint32_t> freeVersionSlots_;
    std::uint64_t structureStamps_ = 0;
    std::uint64_t order_ = 0;
    std::uint64_t contentOrder_ = 0;  // non-zero while content is built
    // Goes up whenever content is moved into the middle of the pass lists, so a pass walking
    // one by index finds its place again.
    std::uint64_t listMoves_ = 0;
    int buildDepth_ = 0;
    std::size_t buildStart_ = 0;

    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
    std::vector<System*> systemsNow_;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!o->live_ || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!o->live_ || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T* World::FindSystem() const {
    for (const auto& [type, s] : systems_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
}

template <class T>
T& World::GetSystem() {
    if (T* s = FindSystem<T>()) return *s;
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    AddSystem(std::type_index(typeid(T)), std::move(owned));
    return ref;
}

}  // namespace engine
