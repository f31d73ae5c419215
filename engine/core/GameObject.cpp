#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, bool live)
    : world_(&world), name_(std::move(name)), live_(live), order_(world.NextOrder()) {
    // Room for the few components most objects carry, taken with the Transform's slot, so a
    // made object does not grow its list one component at a time.
    components_.reserve(kUsualComponents);
    transform_ = &static_cast<Transform&>(Attach(std::make_unique<Transform>(), 0));
    transform_->versionSlot_ = world.AllocateTransformVersion();
    transform_->versions_ = &world.transformVersions_;
    transform_->structureVersion_ = world.NextStructureStamp();
}

GameObject::~GameObject() {
    // The Transform goes last: other components may still look at it while they go.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

Component& GameObject::Attach(std::unique_ptr<Component> c, std::uint8_t hooks) {
    Component& ref = *c;
    c->gameObject_ = this;
    c->hooks_ = hooks;
    if (ref.listensToTriggers()) ++triggerListeners_;
    components_.push_back(std::move(c));
    if (transform_) transform_->TouchStructure();
    world_->Enlist(ref);
    if (live_ && activeInHierarchy_) {
        ref.awoken_ = true;
        ref.Awake();
        if (ref.enabled_ && activeInHierarchy_ && !ref.pendingDestroy_) ref.OnEnable();
    }
    return ref;
}

void GameObject::SetTag(std::string t) {
    if (t == tag_) return;
    tag_ = std::move(t);
    transform_->TouchStructure();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::BuildOnFirstActivation(Template content) {
    pendingContent_ = std::make_unique<Template>(std::move(content));
}

void GameObject::HierarchyChanged() { RefreshActive(); }

void GameObject::Wake() {
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component& c = *components_[i];
        if (c.pendingDestroy_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            world_->StartsMayRun();
            c.Awake();
        }
        if (c.enabled_ && activeInHierarchy_) c.OnEnable();
    }
}

void GameObject::RefreshActive() {
    Transform* parent = transform_->parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now && !activeInHierarchy_ && pendingContent_) {
        // Built while this object still reads as inactive, so nothing in it wakes before the
        // walk below reaches it, child by child, as it would have if it had been there all along.
        std::unique_ptr<Template> content = std::move(pendingContent_);
        world_->BuildContent(*this, *content);
    }
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now) world_->StartsMayRun();
        if (live_) {
            if (now) {
                Wake();
            } else {
                for (std::size_t i = 0; i < components_.size(); ++i) {
                    Component& c = *components_[i];
                    if (c.awoken_ && c.enabled_) c.OnDisable();
                    world_->routines().StopAll(c);
                }
            }
        }
    }
    // Hooks above may have changed the children, so read them afresh.
    for (std::size_t i = 0; i < transform_->children().size(); ++i)
        transform_->children()[i]->gameObject().RefreshActive();
}

GameObject* GameObject::Find(const std::string& name) { return World::Current().Find(name); }
GameObject* GameObject::FindWithTag(const std::string& tag) { return World::Current().FindWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    return World::Current().FindGameObjectsWithTag(tag);
}

}  // namespace engine
