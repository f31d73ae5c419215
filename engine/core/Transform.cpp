#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform::~Transform() {
    // The world destroys children before parents; whatever is left is simply unlinked.
    for (Transform* c : children_) c->parent_ = nullptr;
    Detach();
    gameObject().world().ReleaseTransformVersion(versionSlot_);
}

void Transform::MarkDirty() {
    gameObject().world().BumpTransformVersion(versionSlot_);
    if (dirty_) {
        // Children of a dirty transform are dirty already, but their versions must still move.
        for (Transform* c : children_) c->MarkDirty();
        return;
    }
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::Refresh() const {
    if (!dirty_) return;
    // Translation, rotation and scale composed by hand: two full matrix products cost four
    // times as much, and every moving object pays this each step.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const glm::mat4 local(vec4(r[0] * localScale_.x, 0), vec4(r[1] * localScale_.y, 0),
                          vec4(r[2] * localScale_.z, 0), vec4(localPosition_, 1));
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = parent_->rotation() * localRotation_;
        worldScale_ = parent_->lossyScale() * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

namespace {

// Setting what a transform already holds, to the bit, leaves it and its subtree clean: followers
// set their pose every frame whether it moved or not, and marking a big subtree costs.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Transform::SetLocalPosition(vec3 p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(quat q) {
    q = glm::normalize(q);
    if (SameBits(q, localRotation_)) return;
    localRotation_ = q;
    MarkDirty();
}

void Transform::SetLocalScale(vec3 s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    MarkDirty();
}

void Transform::HoldColliderScale(vec3 rest) {
    colliderScale_ = rest;
    colliderScaleHeld_ = true;
    MarkDirty();  // colliders here and below take their volumes again
}

void Transform::ReleaseColliderScale() {
    if (!colliderScaleHeld_) return;
    colliderScaleHeld_ = false;
    MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    Refresh();
    return world_;
}

vec3 Transform::position() const { return vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

quat Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

void Transform::SetRotation(quat q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

vec3 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
}

void Transform::SetPositionAndRotation(vec3 p, quat q) {
    // Both local values come from the parent alone, so they are worked out first and the
    // subtree is marked once, not once for each: followers set both every frame.
    const vec3 position = parent_ ? parent_->InverseTransformPoint(p) : p;
    const quat rotation = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    if (SameBits(position, localPosition_) && SameBits(rotation, localRotation_)) return;
    localPosition_ = position;
    localRotation_ = rotation;
    MarkDirty();
}

void Transform::Translate(vec3 delta, bool self) {
    SetPosition(position() + (self ? rotation() * delta : delta));
}

void Transform::Rotate(vec3 degrees, bool self) {
    quat r = math::Euler(degrees);
    if (self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::LookAt(vec3 target, vec3 worldUp) {
    SetRotation(math::LookRotation(target - position(), worldUp));
}

vec3 Transform::TransformPoint(vec3 p) const { return vec3(localToWorldMatrix() * vec4(p, 1.0f)); }

vec3 Transform::InverseTransformPoint(vec3 p) const {
    return vec3(glm::inverse(localToWorldMatrix()) * vec4(p, 1.0f));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::TouchStructure() {
    const std::uint64_t stamp = gameObject().world().NextStructureStamp();
    for (Transform* t = this; t; t = t->parent_) t->structureVersion_ = stamp;
}

void Transform::Detach() {
    if (!parent_) return;
    parent_->TouchStructure();
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) throw std::invalid_argument("SetParent would make " + name() + " its own ancestor");
    vec3 pos = position();
    quat rot = rotation();
    vec3 scale = lossyScale();
    Detach();
    parent_ = newParent;
    if (newParent) {
        // A parent rarely has one child only: room for a few at once spares the first regrowths.
        if (newParent->children_.empty()) newParent->children_.reserve(kUsualChildren);
        newParent->children_.push_back(this);
        newParent->TouchStructure();
    }
    if (worldPositionStays) {
        localPosition_ = newParent ? newParent->InverseTransformPoint(pos) : pos;
        localRotation_ = newParent ? glm::normalize(glm::inverse(newParent->rotation()) * rot) : rot;
        vec3 ps = newParent ? newParent->lossyScale() : vec3(1.0f);
        localScale_ = vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                           ps.z != 0 ? scale.z / ps.z : scale.z);
    }
    MarkDirty();
    gameObject().HierarchyChanged();
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size()))
        throw std::out_of_range(name() + " has no child " + std::to_string(index) + " (it has " +
                                std::to_string(children_.size()) + ")");
    return *children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
    parent_->TouchStructure();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

Transform* Transform::Find(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->name() != head) continue;
        if (slash == std::string::npos) return c;
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace engine
