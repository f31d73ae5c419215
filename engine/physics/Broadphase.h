#pragma once
// Sort and sweep along z, the track axis, over one flat array of boxes. The array stays sorted
// between steps, so after the small moves of one step an insertion sort puts it back in close to
// linear time; the sweep then only compares boxes whose z ranges overlap.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

class Transform;

class Broadphase {
public:
    struct Proxy {
        float minZ, maxZ, minX, maxX, minY, maxY;
        std::uint32_t id;
        std::uint32_t flags;
        // Kept here so that checking an unmoved collider touches nothing else of physics: its
        // version is read from the world's compact array at `versionSlot`, not the transform.
        const Transform* transform;
        std::uint64_t version;  // of `transform` when the box was taken
        std::uint32_t versionSlot;
    };

    // Adds a proxy with no box yet; it takes its place at the next Update.
    void Add(std::uint32_t id, const Transform& transform);
    // Stores `b` in `p`; a box that is not finite is parked where it overlaps nothing.
    static void SetBox(Proxy& p, const Bounds& b);
    // Calls `keep(proxy)` on every proxy; it may update the proxy and returns false to remove
    // it. Then the proxies are in minZ order again: each is inserted into place as the pass goes
    // (close to linear after the small moves of one step), with a full sort instead when the
    // boxes jumped too far (a teleport, a scene coming in). One pass over the array, not two.
    template <class Keep>
    void Update(Keep&& keep);
    // Calls emit(a, b) for each pair of proxies whose boxes overlap, touching included, and whose
    // flags satisfy admit(a.flags, b.flags).
    template <class Admit, class Emit>
    void Sweep(Admit&& admit, Emit&& emit) const;

private:
    void FullSort();

    std::vector<Proxy> proxies_;
};

template <class Keep>
void Broadphase::Update(Keep&& keep) {
    Proxy* p = proxies_.data();
    const std::size_t n = proxies_.size();
    // Moving every proxy a place or so is the steady state; far more means the boxes jumped.
    std::size_t budget = n + 64;
    bool inserting = true;
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Proxy moving = p[i];
        if (!keep(moving)) continue;
        std::size_t j = out;
        if (inserting) {
            for (; j > 0 && p[j - 1].minZ > moving.minZ && budget > 0; --j, --budget) p[j] = p[j - 1];
            inserting = budget > 0;
        }
        p[j] = moving;
        ++out;
    }
    proxies_.resize(out);
    if (!inserting) FullSort();
}

template <class Admit, class Emit>
void Broadphase::Sweep(Admit&& admit, Emit&& emit) const {
    const Proxy* p = proxies_.data();
    const std::size_t n = proxies_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Proxy& a = p[i];
        for (std::size_t j = i + 1; j < n && p[j].minZ <= a.maxZ; ++j) {
            const Proxy& b = p[j];
            if (!admit(a.flags, b.flags)) continue;
            if (a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY) emit(a, b);
        }
    }
}

}  // namespace engine
