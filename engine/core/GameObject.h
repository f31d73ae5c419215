#pragma once
// A scene object: name, tag, active flag, a Transform and its components.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {

class Component;
class Transform;
class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t);
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Builds `content` into this object the first time it becomes active in the hierarchy, just
    // before anything in it wakes: a switched-off part of a scene that may never be switched on
    // (a level the game does not pick) costs nothing until it is. Built then, it runs exactly as
    // if it had been built with this object: it wakes, starts and updates in the same order.
    void BuildOnFirstActivation(Template content);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    // Set by Destroy; the object is still present until the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // Adds a component; on an object that is already running it is woken (Awake, OnEnable) at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object's or the first in its children, depth first; skips inactive ones unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether some component here overrides a trigger hook, so a contact has anyone to tell.
    bool hasTriggerListeners() const { return triggerListeners_ > 0; }

    // Queries over the world's running objects.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    static constexpr std::size_t kUsualComponents = 4;
    friend class World;
    friend class Transform;
    friend class Component;

    GameObject(World& world, std::string name, bool live);
    Component& Attach(std::unique_ptr<Component> c, std::uint8_t hooks);
    void HierarchyChanged();
    // Brings activeInHierarchy of this subtree up to date, running the hooks of each change.
    void RefreshActive();
    void Wake();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_;  // false while a template or scene is still being built
    bool destroyPending_ = false;
    bool dead_ = false;  // being freed now
    int triggerListeners_ = 0;
    bool persistent_ = false;
    // Creation order in the world; content built later takes the order of the object holding it.
    std::uint64_t order_ = 0;
    std::unique_ptr<Template> pendingContent_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

}  // namespace engine

// The templates that need Component and Transform complete are defined at the end of Transform.h.
#include "engine/core/Transform.h"
