#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy. Child order is
// kept exactly: the game addresses objects by child index.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(vec3 p);
    quat localRotation() const { return localRotation_; }
    void SetLocalRotation(quat q);
    vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(vec3 degrees) { SetLocalRotation(math::Euler(degrees)); }
    vec3 localScale() const { return localScale_; }
    void SetLocalScale(vec3 s);
    // A scale effect that is only for the eye (a punch, a shake) holds the scale colliders read
    // here and below at its rest value while it plays, so a volume does not leave and re-enter
    // what it touches as the picture swings. Released when the effect ends.
    void HoldColliderScale(vec3 rest);
    void ReleaseColliderScale();
    bool colliderScaleHeld() const { return colliderScaleHeld_; }
    // The local scale colliders read: the held rest value, else localScale().
    vec3 colliderScale() const { return colliderScaleHeld_ ? colliderScale_ : localScale_; }

    vec3 position() const;
    void SetPosition(vec3 p);
    quat rotation() const;
    void SetRotation(quat q);
    vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(vec3 degrees) { SetRotation(math::Euler(degrees)); }
    // The world scale, ignoring any skew from rotated, unevenly scaled parents.
    vec3 lossyScale() const;
    void SetPositionAndRotation(vec3 p, quat q);

    vec3 forward() const { return rotation() * math::kForward; }
    vec3 right() const { return rotation() * math::kRight; }
    vec3 up() const { return rotation() * math::kUp; }

    // Moves by `delta` in world space (or in local axes when `self` is true).
    void Translate(vec3 delta, bool self = false);
    // Turns by Euler angles in degrees about the local axes (or the world's when `self` is false).
    void Rotate(vec3 degrees, bool self = true);
    // Turns the forward axis towards `target`.
    void LookAt(vec3 target, vec3 worldUp = math::kUp);

    vec3 TransformPoint(vec3 p) const;
    vec3 InverseTransformPoint(vec3 p) const;
    vec3 TransformDirection(vec3 d) const { return rotation() * d; }
    vec3 InverseTransformDirection(vec3 d) const { return glm::inverse(rotation()) * d; }
    const glm::mat4& localToWorldMatrix() const;

    Transform* parent() const { return parent_; }
    Transform& root();
    // Moves this transform under `newParent` (nullptr: to the top level) as its last child.
    // With `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    // Child `index` in order; throws std::out_of_range when there is no such child.
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The child with this name, or a path of names separated by '/'; nullptr if none.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;
    void DetachChildren();

    // Goes up whenever the world pose of this transform may have changed.
    std::uint64_t changeVersion() const { return (*versions_)[versionSlot_]; }
    // Where changeVersion() is kept in the world's compact array (World::transformVersions).
    std::uint32_t versionSlot() const { return versionSlot_; }
    // Changes whenever an object in this subtree comes or goes, moves among its siblings, is
    // retagged or gains or loses a component: a system that keeps a list made from the subtree
    // knows when to make it again without walking it. Values are never reused within a world, so
    // a transform made later never shows the version an earlier one was seen with.
    std::uint64_t structureVersion() const { return structureVersion_; }
    // Gives this transform and every parent a new structureVersion().
    void TouchStructure();

private:
    static constexpr std::size_t kUsualChildren = 4;
    void MarkDirty();
    void Refresh() const;
    void Detach();

    vec3 localPosition_{0, 0, 0};
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1, 1, 1};
    vec3 colliderScale_{1, 1, 1};
    bool colliderScaleHeld_ = false;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool dirty_ = true;
    mutable glm::mat4 world_{1.0f};
    mutable quat worldRotation_{1, 0, 0, 0};
    mutable vec3 worldScale_{1, 1, 1};
    std::uint32_t versionSlot_ = 0;
    // The world's array of versions: read inline, as systems ask every step whether things moved.
    const std::vector<std::uint64_t>* versions_ = nullptr;
    std::uint64_t structureVersion_ = 0;
    friend class GameObject;
};

}  // namespace engine

// The templates of GameObject that need Component and Transform complete.
namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), Component::HooksOf<T>()));
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
        if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_->children())
        for (T* t : c->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
