#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PairSort.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Proxy flags.
constexpr std::uint32_t kTrigger = 1;
constexpr std::uint32_t kReportingBody = 2;  // attached body with detectCollisions
constexpr std::uint32_t kAnyBody = 4;
constexpr std::uint32_t kSphere = 8;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}
std::uint32_t First(std::uint64_t key) { return std::uint32_t(key >> 32); }
std::uint32_t Second(std::uint64_t key) { return std::uint32_t(key); }

// Identity of the chain of transforms from `t` up to `stop` (or the root), so a re-parenting
// anywhere along it is noticed.
std::uint64_t PathKey(const Transform* t, const Transform* stop) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (; t; t = t->parent()) {
        h ^= std::uint64_t(reinterpret_cast<std::uintptr_t>(t));
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        if (t == stop) break;
    }
    return h;
}

// Runs the trigger hook on every component of `obj` that has one. Objects are only freed at the end of the
// frame, so nothing here can vanish while the step's events go out; a hook that removes a
// collider from physics is caught by the callers' Live checks.
void SendToComponents(GameObject& obj, Collider& other, bool enter) {
    // Most objects on a track have nobody listening; asking the object spares touching each of
    // its components.
    if (!obj.hasTriggerListeners()) return;
    // Components added by a hook do not hear the event that was under way.
    const std::size_t n = obj.components().size();
    for (std::size_t i = 0; i < n; ++i) {
        Component& c = *obj.components()[i];
        if (!c.listensToTriggers()) continue;
        if (enter)
            c.OnTriggerEnter(other);
        else
            c.OnTriggerExit(other);
    }
}
}  // namespace

Physics::Physics(World& world) : System(world, system_order::kPhysics) {}

Physics::~Physics() {
    for (Slot& s : slots_)
        if (s.collider) {
            s.collider->physics_ = nullptr;
            s.collider->slot_ = Collider::kNoSlot;
        }
    for (BodyEntry& e : bodies_) e.body->physics_ = nullptr;
}

// --- registration

void Physics::Register(Collider& c) {
    if (c.physics_) return;
    std::uint32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = std::uint32_t(slots_.size());
        slots_.emplace_back();
        dirty_.push_back(0);
    }
    Slot& s = slots_[id];
    s = Slot{};
    s.collider = &c;
    s.transform = &c.transform();
    s.shape = c.localShape();
    s.trigger = c.isTrigger();
    dirty_[id] = kShapeDirty | kBodyDirty;
    c.physics_ = this;
    c.slot_ = id;
    broadphase_.Add(id, c.transform());
    ++liveColliders_;
}

void Physics::Unregister(Collider& c) {
    if (c.physics_ != this) return;
    // The slot is reused only after the next step has dropped the pairs that name it, so an
    // old pair can never be mistaken for one of a newcomer.
    slots_[c.slot_].collider = nullptr;
    dirty_[c.slot_] = kGone;
    released_.push_back(c.slot_);
    c.physics_ = nullptr;
    c.slot_ = Collider::kNoSlot;
    --liveColliders_;
}

void Physics::Invalidate(Collider& c) {
    slots_[c.slot_].shape = c.localShape();
    slots_[c.slot_].trigger = c.isTrigger();
    dirty_[c.slot_] |= kShapeDirty;
}

void Physics::Register(Rigidbody& b) {
    if (b.physics_) return;
    b.physics_ = this;
    b.index_ = bodies_.size();
    b.detectSeen_ = b.detectCollisions;
    bodies_.push_back({&b, &b.transform()});
    BodyChanged(b);
}

void Physics::Unregister(Rigidbody& b, bool dying) {
    if (b.physics_ != this) return;
    bodies_[b.index_] = bodies_.back();
    bodies_[b.index_].body->index_ = b.index_;
    bodies_.pop_back();
    b.physics_ = nullptr;
    if (!dying) {
        // A body leaving with its whole object (deactivated or destroyed) takes every collider
        // below with it: none stays to look for another body.
        const GameObject& obj = b.gameObject();
        if (obj.activeInHierarchy() && !obj.destroyPending()) BodyChanged(b);
        return;
    }
    for (std::uint8_t& d : dirty_) d |= kBodyDirty;
}

void Physics::BodyChanged(Rigidbody& b) { MarkBodyDirty(b.transform()); }

// Walked by hand rather than with GetComponentsInChildren: a body joins and leaves with every
// donut built or destroyed, and the lists that gathers would be made and dropped each time.
void Physics::MarkBodyDirty(const Transform& t) {
    for (const auto& component : t.gameObject().components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->physics_ == this)
            dirty_[c->slot_] |= kBodyDirty;
    for (const Transform* child : t.children()) MarkBodyDirty(*child);
}

// --- the step

void Physics::FixedStep() {
    const float dt = world().time().fixedDeltaTime;
    for (BodyEntry& e : bodies_) {
        Rigidbody& b = *e.body;
        b.Integrate(*e.transform, dt, gravity);
        if (b.detectCollisions != b.detectSeen_) {
            b.detectSeen_ = b.detectCollisions;
            BodyChanged(b);
        }
    }
    FindPairs();
    DiffPairs();
    for (std::uint64_t pair : exits_) Dispatch(pair, false);
    for (std::uint64_t pair : enters_) Dispatch(pair, true);
}

bool Physics::RefreshProxy(Broadphase::Proxy& p) {
    const std::uint8_t dirty = dirty_[p.id];
    if (dirty & kGone) return false;
    const std::uint64_t version = versions_[p.versionSlot];
    // The common case, an unmoved collider, ends here.
    if (!dirty && version == p.version) return true;
    Slot& s = slots_[p.id];
    const bool moved = version != p.version || (dirty & kShapeDirty);
    if (moved) {
        s.volume = WorldVolume(s);
        s.version = p.version = version;
        Broadphase::SetBox(p, s.volume.bounds);
    }
    // A body on the collider's own object stays the nearest whatever the hierarchy does.
    if ((dirty & kBodyDirty) ||
        (moved && s.bodyTransform != p.transform && PathKey(p.transform, s.bodyTransform) != s.bodyPath))
        ResolveBody(s, *p.transform);
    std::uint32_t flags = (s.trigger ? kTrigger : 0) | (s.volume.sphere ? kSphere : 0) |
                          (s.body ? kAnyBody : 0) | (s.reporting ? kReportingBody : 0);
    p.flags = flags;
    dirty_[p.id] = 0;
    return true;
}

void Physics::ResolveBody(Slot& s, const Transform& t) {
    s.body = s.collider->attachedRigidbody();
    s.reporting = s.body && s.body->detectCollisions;
    s.bodyTransform = s.body ? &s.body->transform() : nullptr;
    s.bodyPath = PathKey(&t, s.bodyTransform);
}

void Physics::FindPairs() {
    versions_ = world().transformVersions();
    broadphase_.Update([this](Broadphase::Proxy& p) { return RefreshProxy(p); });
    current_.clear();
    broadphase_.Sweep(
        [](std::uint32_t a, std::uint32_t b) {
            const std::uint32_t both = a | b;
            return (both & kTrigger) && (both & kReportingBody);
        },
        [this](const Broadphase::Proxy& a, const Broadphase::Proxy& b) {
            if ((a.flags & b.flags & kAnyBody) && slots_[a.id].body == slots_[b.id].body) return;
            if (((a.flags | b.flags) & kSphere) && !slots_[a.id].volume.Touches(slots_[b.id].volume)) return;
            current_.push_back(PairKey(a.id, b.id));
        });
    SortPairKeys(current_, std::uint32_t(slots_.size()), sortScratch_);
}

void Physics::DiffPairs() {
    exits_.clear();
    enters_.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && pairs_[i] < current_[j])) {
            // A pair whose collider left ends silently.
            if (Live(First(pairs_[i])) && Live(Second(pairs_[i]))) exits_.push_back(pairs_[i]);
            ++i;
        } else if (i == pairs_.size() || current_[j] < pairs_[i]) {
            enters_.push_back(current_[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    pairs_.swap(current_);
    // No pair names the slots that left before this step any more.
    free_.insert(free_.end(), released_.begin(), released_.end());
    released_.clear();
}

Rigidbody* Physics::CurrentBody(std::uint32_t slot) const {
    const Slot& s = slots_[slot];
    const Transform& t = *s.transform;
    if (!(dirty_[slot] & kBodyDirty) && (s.bodyTransform == &t || PathKey(&t, s.bodyTransform) == s.bodyPath))
        return s.body;
    return s.collider->attachedRigidbody();
}

// One side of an event: the collider's object, then its body's object if that is a parent.
void Physics::SendToSide(std::uint32_t self, Collider& other, bool enter) {
    GameObject& obj = slots_[self].collider->gameObject();
    Rigidbody* body = CurrentBody(self);
    GameObject* bodyObj = body && &body->gameObject() != &obj ? &body->gameObject() : nullptr;
    SendToComponents(obj, other, enter);
    if (bodyObj) SendToComponents(*bodyObj, other, enter);
}

void Physics::Dispatch(std::uint64_t pair, bool enter) {
    const std::uint32_t a = First(pair), b = Second(pair);
    if (!Live(a) || !Live(b)) return;
    Collider& cb = *slots_[b].collider;
    SendToSide(a, cb, enter);
    // The first side's hooks may have taken either collider out of physics.
    if (!Live(a) || !Live(b)) return;
    SendToSide(b, *slots_[a].collider, enter);
}

// --- queries

Volume Physics::CurrentVolume(std::uint32_t slot) const {
    const Slot& s = slots_[slot];
    if (!(dirty_[slot] & kShapeDirty) && s.transform->changeVersion() == s.version) return s.volume;
    return WorldVolume(s);
}

Volume Physics::WorldVolume(const Slot& s) const {
    const Transform& t = *s.transform;
    const Transform* held = &t;
    while (held && !held->colliderScaleHeld()) held = held->parent();
    // The common case: nothing above holds its scale.
    if (!held) return s.shape.ToWorld(t.localToWorldMatrix(), s.shape.sphere ? t.lossyScale() : vec3(1));
    glm::mat4 m = t.localToWorldMatrix();
    vec3 lossy = t.lossyScale();
    for (const Transform* a = held; a; a = a->parent()) {
        if (!a->colliderScaleHeld()) continue;
        const vec3 actual = a->localScale();
        if (glm::any(glm::lessThan(glm::abs(actual), vec3(1e-6f)))) continue;  // nothing to undo
        // Undo the held part of `a`'s scale inside its own space: W_a · S(rest / actual) · W_a⁻¹.
        const vec3 ratio = a->colliderScale() / actual;
        const glm::mat4& w = a->localToWorldMatrix();
        m = w * glm::scale(glm::mat4(1.0f), ratio) * glm::inverse(w) * m;
        lossy *= glm::abs(ratio);
    }
    return s.shape.ToWorld(m, s.shape.sphere ? lossy : vec3(1));
}

std::vector<Collider*> Physics::OverlapSphere(vec3 center, float radius) const {
    std::vector<Collider*> out;
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (Live(i) && CurrentVolume(i).TouchesSphere(center, radius)) out.push_back(slots_[i].collider);
    return out;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& rayIn, float maxDistance) const {
    Ray ray = rayIn;
    if (glm::length(ray.direction) == 0) return std::nullopt;
    ray.direction = glm::normalize(ray.direction);
    std::optional<RaycastHit> best;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        float d;
        if (!Live(i) || !CurrentVolume(i).Raycast(ray, maxDistance, d)) continue;
        if (!best || d < best->distance) best = RaycastHit{slots_[i].collider, ray.GetPoint(d), d};
    }
    return best;
}

}  // namespace engine
