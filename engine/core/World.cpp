#include "engine/core/World.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
World* g_current = nullptr;

void CollectSubtree(GameObject& obj, std::vector<GameObject*>& out) {
    out.push_back(&obj);
    for (Transform* c : obj.transform().children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

World::World(std::uint64_t seed) : random_(seed), scenes_(*this) {
    if (g_current) throw std::logic_error("only one World may exist at a time");
    g_current = this;
}

World::~World() {
    // Objects go first, while the systems their components talk to still exist. Hooks may
    // make new objects while they go, so repeat until none is left.
    while (!objects_.empty()) {
        std::vector<GameObject*> roots;
        for (auto& o : objects_)
            if (!o->transform().parent()) roots.push_back(o.get());
        DestroyNow(roots);
    }
    systems_.clear();
    g_current = nullptr;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no World exists");
    return *g_current;
}

bool World::Exists() { return g_current != nullptr; }

// --- objects

GameObject& World::CreateGameObject(const std::string& name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, name, !building())));
    GameObject& obj = *objects_.back();
    if (parent) obj.transform().SetParent(parent, false);
    return obj;
}

GameObject& World::Instantiate(const Template& t, std::optional<vec3> position, std::optional<quat> rotation,
                               Transform* parent) {
    if (!t) throw std::invalid_argument("Instantiate: the template '" + t.name() + "' is empty");
    BeginBuild();
    GameObject* root = nullptr;
    try {
        root = &CreateGameObject(t.name());
        t.Build(*root);
        if (parent) root->transform().SetParent(parent, false);
        if (position) root->transform().SetPosition(*position);
        if (rotation) root->transform().SetRotation(*rotation);
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
    return *root;
}

void World::BeginBuild() {
    if (buildDepth_++ == 0) buildStart_ = objects_.size();
}

void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Kept storage, as every made donut ends a build; waking may build more, and that nested
    // build takes a list of its own.
    std::vector<Ref<GameObject>> built;
    built.swap(builtScratch_);
    for (std::size_t i = buildStart_; i < objects_.size(); ++i)
        if (!objects_[i]->live_) built.emplace_back(*objects_[i]);
    for (auto& r : built) r->live_ = true;
    StartsMayRun();
    for (auto& r : built)
        if (GameObject* o = r.get(); o && o->activeInHierarchy()) o->Wake();
    built.clear();
    if (built.capacity() > builtScratch_.capacity()) builtScratch_.swap(built);
}

// Walks the tree without building a list of it: a chain re-made at a gate destroys hundreds.
void World::MarkDestroyPending(GameObject& obj) {
    obj.destroyPending_ = true;
    for (Transform* c : obj.transform().children()) MarkDestroyPending(c->gameObject());
}

void World::Destroy(GameObject& obj, float delay) {
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<GameObject>(obj), time_.timeAsDouble() + delay});
        return;
    }
    if (obj.destroyPending_) return;
    MarkDestroyPending(obj);
    destroyQueue_.push_back(&obj);
}

void World::Destroy(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Debug::LogError("Can't destroy the Transform of " + c.name() + "; destroy the object instead");
        return;
    }
    // A component of an object already going goes with it.
    if (c.pendingDestroy_ || c.gameObject().destroyPending_) return;
    c.pendingDestroy_ = true;
    componentDestroyQueue_.push_back(&c);
}

void World::DontDestroyOnLoad(GameObject& obj) { obj.transform().root().gameObject().persistent_ = true; }

bool World::IsPersistent(const GameObject& obj) const {
    return const_cast<GameObject&>(obj).transform().root().gameObject().persistent_;
}

void World::DestroyNow(const std::vector<GameObject*>& roots) {
    // Kept storage: a whole chain going at once frees no large block (glibc then sweeps its whole
    // free-block cache, which cost a big share of such a frame). Hooks may destroy more, so a
    // nested call takes a list of its own.
    std::vector<GameObject*> doomed;
    if (!destroying_) doomed.swap(doomedScratch_);
    const bool outer = !destroying_;
    destroying_ = true;
    for (GameObject* root : roots)
        if (!root->dead_) CollectSubtree(*root, doomed);
    for (GameObject* o : doomed) o->dead_ = true;  // a root inside another's tree is taken once
    for (GameObject* o : doomed) {
        o->destroyPending_ = true;
        if (!o->live_ || !o->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ && c.enabled_) c.OnDisable();
        }
    }
    for (GameObject* o : doomed) {
        o->activeInHierarchy_ = false;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            routines_.StopAll(c);
            timers_.CancelAll(c);
            if (c.awoken_) {
                c.awoken_ = false;
                c.OnDestroy();
            }
        }
    }
    for (GameObject* o : doomed)
        for (auto& c : o->components_) c->dead_ = true;
    PurgeDead();
    // Children before parents, so no Transform outlives its parent's list.
    std::vector<std::unique_ptr<GameObject>> owned;
    if (outer) owned.swap(ownedScratch_);
    for (auto& o : objects_)
        if (o->dead_) owned.push_back(std::move(o));
    std::erase_if(objects_, [](const auto& o) { return !o; });
    std::reverse(owned.begin(), owned.end());
    owned.clear();
    if (outer) {
        doomed.clear();
        doomedScratch_.swap(doomed);
        ownedScratch_.swap(owned);
        destroying_ = false;
    }
}

void World::PurgeDead() {
    auto dead = [](const Component* c) { return c->dead_; };
    std::erase_if(startList_, dead);
    std::erase_if(updateList_, dead);
    std::erase_if(fixedUpdateList_, dead);
    std::erase_if(lateUpdateList_, dead);
}

void World::FlushDestroys() {
    // Destroying runs hooks that may destroy more, so repeat until nothing is left.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        // Swapped with kept lists, so the queues keep their storage from frame to frame.
        std::vector<Component*>& components = flushingComponents_;
        components.swap(componentDestroyQueue_);
        // A component whose object is going too is handled with the object.
        std::erase_if(components, [](Component* c) { return c->gameObject().destroyPending_; });
        for (Component* c : components) {
            GameObject& o = c->gameObject();
            if (c->awoken_ && c->enabled_ && o.live_ && o.activeInHierarchy_) c->OnDisable();
            routines_.StopAll(*c);
            timers_.CancelAll(*c);
            if (c->awoken_) c->OnDestroy();
        }
        for (Component* c : components) c->dead_ = true;
        PurgeDead();
        for (Component* c : components) {
            GameObject& o = c->gameObject();
            if (c->listensToTriggers()) --o.triggerListeners_;
            std::erase_if(o.components_, [c](const auto& p) { return p.get() == c; });
            o.transform().TouchStructure();
        }
        components.clear();

        std::vector<GameObject*>& alive = flushingObjects_;
        alive.swap(destroyQueue_);
        std::erase_if(alive, [](const GameObject* o) { return o->dead_; });
        DestroyNow(alive);
        alive.clear();
    }
}

void World::UnloadSceneObjects() {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->persistent_) roots.push_back(o.get());
    DestroyNow(roots);
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.obj; });
}

GameObject* World::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (o->live_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (o->live_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->live_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

// --- frame

void World::Enlist(Component& c) {
    c.order_ = NextOrder();
    if (!c.hooks_) {
        c.started_ = true;  // nothing to start, nothing to run each frame
        return;
    }
    startList_.push_back(&c);
    StartsMayRun();
    if (c.hooks_ & Component::kUpdate) updateList_.push_back(&c);
    if (c.hooks_ & Component::kFixedUpdate) fixedUpdateList_.push_back(&c);
    if (c.hooks_ & Component::kLateUpdate) lateUpdateList_.push_back(&c);
}

template <class Hook>
void World::ForEachRunning(const std::vector<Component*>& list, Hook hook) {
    // Components enlisted during the pass are not started yet, so they are skipped anyway.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component& c = *list[i];
        const GameObject& o = *c.gameObject_;
        if (!c.started_ || !c.enabled_ || !o.live_ || !o.activeInHierarchy_) continue;
        const std::uint64_t moves = listMoves_;
        hook(c);
        if (moves != listMoves_) i = IndexOf(list, c);
    }
}

std::size_t World::IndexOf(const std::vector<Component*>& list, const Component& c) {
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    auto [first, last] = std::equal_range(list.begin(), list.end(), &c, byOrder);
    return std::size_t(std::find(first, last, &c) - list.begin());
}

void World::BuildContent(GameObject& holder, const Template& content) {
    const std::size_t objectsBefore = objects_.size();
    std::vector<Component*>* lists[] = {&startList_, &updateList_, &fixedUpdateList_, &lateUpdateList_};
    std::size_t listsBefore[std::size(lists)];
    for (std::size_t i = 0; i < std::size(lists); ++i) listsBefore[i] = lists[i]->size();

    // Also when the content fails half made: what it made keeps the lists in order.
    auto place = [&, outerOrder = contentOrder_] {
        EndBuild();
        contentOrder_ = outerOrder;
        for (std::size_t i = 0; i < std::size(lists); ++i) {
            std::vector<Component*>& list = *lists[i];
            const auto made = list.begin() + std::ptrdiff_t(listsBefore[i]);
            auto at = std::partition_point(list.begin(), made,
                                           [&](const Component* c) { return c->order_ <= holder.order_; });
            std::rotate(at, made, list.end());
        }
        ++listMoves_;
        // Inside a scene being built the new objects stay at the end, where the build wakes them.
        if (building()) return;
        const auto made = objects_.begin() + std::ptrdiff_t(objectsBefore);
        auto holderAt = std::find_if(objects_.begin(), made, [&](const auto& o) { return o.get() == &holder; });
        std::rotate(holderAt + 1, made, objects_.end());
    };
    contentOrder_ = holder.order_;
    BeginBuild();
    try {
        content.Build(holder);
    } catch (...) {
        place();
        throw;
    }
    place();
}

void World::RunStarts() {
    // The list holds every waiting component of the inactive parts of a scene too; it is read
    // again only after something that can let one of them start.
    if (!startsMayRun_) return;
    startsMayRun_ = false;
    // A component stays on the list until it can start: awake, enabled and active.
    for (std::size_t i = 0; i < startList_.size(); ++i) {
        Component& c = *startList_[i];
        const GameObject& o = *c.gameObject_;
        if (c.started_ || !c.awoken_ || !c.enabled_ || !o.live_ || !o.activeInHierarchy_) continue;
        c.started_ = true;
        const std::uint64_t moves = listMoves_;
        c.Start();
        // Content moved in ahead of this one waits for the next pass, as it would have had it been
        // on the list all along.
        if (moves != listMoves_) i = IndexOf(startList_, c);
    }
    std::erase_if(startList_, [](const Component* c) { return c->started_; });
}

void World::RunFixedSteps() {
    double step = time_.fixedDeltaTime;
    time_.fixedAccumulator_ += time_.deltaTime_;
    while (time_.fixedAccumulator_ + kTimeEpsilon >= step) {
        time_.fixedAccumulator_ -= step;
        time_.fixedTime_ += step;
        ++time_.fixedStepCount_;
        time_.inFixedStep_ = true;
        ForEachRunning(fixedUpdateList_, [](Component& c) { c.FixedUpdate(); });
        for (System* s : SystemsNow()) s->FixedStep();
        routines_.RunFixedPass(time_.fixedStepCount_);
        time_.inFixedStep_ = false;
    }
}

void World::Frame(float unscaledDt) {
    if (g_current != this) throw std::logic_error("Frame called on a World that is not the current one");
    time_.unscaledDeltaTime_ = unscaledDt;
    time_.deltaTime_ = std::min<double>(unscaledDt, time_.maximumDeltaTime) * time_.timeScale;
    time_.unscaledTime_ += unscaledDt;
    time_.time_ += time_.deltaTime_;
    ++time_.frameCount_;
    routines_.currentFrame = time_.frameCount_;

    scenes_.AdvanceLoads(unscaledDt);
    for (System* s : SystemsNow()) s->BeginFrame();
    RunStarts();
    RunFixedSteps();
    ForEachRunning(updateList_, [](Component& c) { c.Update(); });
    routines_.scaledNow = time_.time_;
    routines_.unscaledNow = time_.unscaledTime_;
    routines_.RunFramePass(time_.frameCount_);
    timers_.Run(time_.time_);
    for (System* s : SystemsNow()) s->AfterUpdate();
    ForEachRunning(lateUpdateList_, [](Component& c) { c.LateUpdate(); });
    for (System* s : SystemsNow()) s->LateFrame();
    routines_.RunEndOfFramePass(time_.frameCount_);
    for (System* s : SystemsNow()) s->EndFrame();

    for (auto& d : delayedDestroys_)
        if (d.obj && d.due <= time_.time_ + kTimeEpsilon) {
            Destroy(*d.obj);
            d.obj.reset();
        }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.obj; });
    FlushDestroys();
    scenes_.EndOfFrame();
}

void World::Step(float seconds) {
    long frames = std::lround(std::ceil(seconds / frameTime - 1e-4));
    for (long i = 0; i < frames; ++i) Frame(frameTime);
}

std::uint32_t World::AllocateTransformVersion() {
    if (!freeVersionSlots_.empty()) {
        // A reused slot counts on from where it was, so no version is ever seen twice.
        std::uint32_t slot = freeVersionSlots_.back();
        freeVersionSlots_.pop_back();
        ++transformVersions_[slot];
        return slot;
    }
    transformVersions_.push_back(1);
    return std::uint32_t(transformVersions_.size() - 1);
}

// --- systems

const std::vector<System*>& World::SystemsNow() {
    // A system may create another while it runs; the new one joins from the next phase. The
    // buffer is kept so a phase allocates nothing.
    systemsNow_.clear();
    for (auto& [type, s] : systems_) systemsNow_.push_back(s.get());
    return systemsNow_;
}

void World::AddSystem(std::type_index type, std::unique_ptr<System> s) {
    auto at = std::upper_bound(systems_.begin(), systems_.end(), s->order(),
                               [](int order, const auto& entry) { return order < entry.second->order(); });
    systems_.insert(at, {type, std::move(s)});
}

// --- application notifications

template <class Hook>
void World::ForEachAwake(Hook hook) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->live_ || !o->activeInHierarchy_) continue;
        for (std::size_t j = 0; j < o->components_.size(); ++j)
            if (o->components_[j]->awoken_) hook(*o->components_[j]);
    }
}

void World::SendApplicationPause(bool paused) {
    ForEachAwake([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachAwake([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
    ForEachAwake([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
