#include "engine/physics/Broadphase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

void Broadphase::Add(std::uint32_t id, const Transform& transform) {
    Proxy p{};
    p.id = id;
    p.transform = &transform;
    p.versionSlot = transform.versionSlot();
    SetBox(p, Bounds::FromMinMax(vec3(std::numeric_limits<float>::infinity()), vec3(0)));
    proxies_.push_back(p);
}

void Broadphase::SetBox(Proxy& p, const Bounds& b) {
    vec3 lo = b.min(), hi = b.max();
    // One sum is not finite if any term is NaN or infinite (or the sum overflows, which parks a
    // box too big to matter anyway).
    if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) {
        // A NaN would break the order the sweep relies on; park the box past every other one,
        // empty on x so it never overlaps.
        constexpr float inf = std::numeric_limits<float>::infinity();
        p.minZ = p.maxZ = inf;
        p.minX = inf;
        p.maxX = -inf;
        p.minY = p.maxY = 0;
        return;
    }
    p.minX = lo.x;
    p.maxX = hi.x;
    p.minY = lo.y;
    p.maxY = hi.y;
    p.minZ = lo.z;
    p.maxZ = hi.z;
}

void Broadphase::FullSort() {
    std::sort(proxies_.begin(), proxies_.end(), [](const Proxy& a, const Proxy& b) { return a.minZ < b.minZ; });
}

}  // namespace engine
