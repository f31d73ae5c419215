#pragma once
// The world's physics: moves dynamic bodies and reports trigger contacts, once per fixed step
// (after every component's FixedUpdate). Created on first use: world.GetSystem<Physics>().
//
// Each step:
//  1. every registered dynamic Rigidbody is integrated (see Rigidbody.h);
//  2. the pairs of registered colliders that report are found (rules in Collider.h and
//     Volume.h) by sort and sweep along z, against cached world volumes;
//  3. against the previous step's pairs, a pair that stopped reporting (apart, or a rule no
//     longer holds: trigger flag cleared, body gone, detectCollisions off) sends OnTriggerExit,
//     then a new pair sends OnTriggerEnter. Exits go before enters, so leaving one volume is
//     heard before entering the next in the same step. Within each, pairs go in the order of
//     the colliders' registration slots: the same run gives the same order.
// Events are sent only once the whole step's pairs are known, so hooks may move, enable,
// disable or destroy anything.
//
// An event goes to every component of the collider's object, enabled or not, and also to those
// of its attached Rigidbody's object when that is a parent; `other` is the collider on the far
// side. Both sides hear it, one after the other.
//
// A collider that leaves physics (disabled, its object deactivated or destroyed) ends its pairs
// with no exit event, and hears nothing more from the moment it leaves, even from events of the
// step being delivered. Coming back while still overlapping is a fresh contact: enter again.
// An object waiting for Destroy at the end of the frame still takes part until then.
//
// Volumes follow the transforms' scales as colliders read them: a visual-only scale effect on
// a transform or one of its parents (Transform::HoldColliderScale) leaves them at rest size.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/LocalShape.h"
#include "engine/physics/PairSort.h"
#include "engine/physics/Volume.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Where a ray first enters a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    vec3 point{0, 0, 0};
    float distance = 0;
};

class Physics final : public System {
public:
    explicit Physics(World& world);
    ~Physics() override;

    // Acceleration of every dynamic body with useGravity.
    vec3 gravity{0, -9.81f, 0};

    void FixedStep() override;

    // Registered colliders, triggers included, whose volume overlaps the sphere, by the rules of
    // Volume.h; in a fixed order.
    std::vector<Collider*> OverlapSphere(vec3 center, float radius) const;
    // The nearest registered collider, triggers included, that the ray enters within
    // `maxDistance`: exact for spheres, the world AABB for boxes. A volume the ray starts in is
    // not hit.
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity()) const;

    // Colliders taking part now.
    std::size_t colliderCount() const { return liveColliders_; }
    // Pairs in contact as of the last step (a collider that left since still counts).
    std::size_t contactCount() const { return pairs_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    // What physics keeps of a registered collider beyond its broadphase proxy.
    struct Slot {
        LocalShape shape;            // as of the last settings change
        std::uint64_t version = 0;   // of the collider's transform, when `volume` was taken
        const Transform* bodyTransform = nullptr;  // only compared, never followed
        Rigidbody* body = nullptr;   // attached body, as of the last lookup
        bool trigger = false;
        bool reporting = false;      // has a body with detectCollisions
        Volume volume;               // world shape as of `version`
        Collider* collider = nullptr;  // nullptr: free, or left and waiting to be reused
        const Transform* transform = nullptr;  // the collider's
        std::uint64_t bodyPath = 0;  // identity of the ancestors the lookup walked
    };
    // Per slot, what must be looked at again at the next step.
    enum Dirty : std::uint8_t { kShapeDirty = 1, kBodyDirty = 2, kGone = 4 };

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Invalidate(Collider& c);
    void Register(Rigidbody& b);
    // `dying`: the body's object may be half torn down, so its children are not walked.
    void Unregister(Rigidbody& b, bool dying = false);
    // The colliders under `b` look their body up again at the next step.
    void BodyChanged(Rigidbody& b);
    // The registered colliders on `t` and below look their body up again at the next step.
    void MarkBodyDirty(const Transform& t);

    bool RefreshProxy(Broadphase::Proxy& p);
    void ResolveBody(Slot& s, const Transform& t);
    // The body the slot's contacts go to now, re-checked since hooks may have changed it.
    Rigidbody* CurrentBody(std::uint32_t slot) const;
    void FindPairs();
    void DiffPairs();
    void Dispatch(std::uint64_t pair, bool enter);
    void SendToSide(std::uint32_t self, Collider& other, bool enter);
    bool Live(std::uint32_t slot) const { return slots_[slot].collider != nullptr; }
    Volume CurrentVolume(std::uint32_t slot) const;
    // The slot's world shape from its transform as it is now, at the scales colliders read
    // (Transform::colliderScale).
    Volume WorldVolume(const Slot& s) const;

    const std::uint64_t* versions_ = nullptr;  // the world's transform versions, during a step
    std::vector<Slot> slots_;
    std::vector<std::uint8_t> dirty_;      // per slot, Dirty bits
    std::vector<std::uint32_t> free_;      // slots ready for reuse
    std::vector<std::uint32_t> released_;  // left since the last step; old pairs may still name them
    std::size_t liveColliders_ = 0;
    Broadphase broadphase_;
    struct BodyEntry {
        Rigidbody* body;
        Transform* transform;
    };
    std::vector<BodyEntry> bodies_;
    std::vector<std::uint64_t> pairs_;    // sorted keys of the pairs reporting after the last step
    std::vector<std::uint64_t> current_;  // the pairs of the step being computed
    PairSortScratch sortScratch_;
    std::vector<std::uint64_t> exits_;
    std::vector<std::uint64_t> enters_;
};

}  // namespace engine
