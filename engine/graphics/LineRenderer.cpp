/*
 * Holds a line's points and gives them back as set or converted to world space. Access by index
 * goes through CheckIndex, which logs a bad index and lets the caller carry on with a harmless
 * result.
 */
#include "engine/graphics/LineRenderer.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count becomes 0 first, because casting it straight to size_t would ask for an
    // enormous list.
    positions_.resize(std::size_t(std::max(count, 0)), vec3(0));
}

bool LineRenderer::CheckIndex(int index, const char* operation) const {
    if (index >= 0 && index < positionCount()) return true;
    Debug::LogError(std::string("LineRenderer.") + operation + ": index " + std::to_string(index) +
                    " is out of bounds on '" + gameObject().name() + "' (it has " +
                    std::to_string(positionCount()) + " points)");
    return false;
}

void LineRenderer::SetPosition(int index, vec3 position) {
    if (CheckIndex(index, "SetPosition")) positions_[index] = position;
}

vec3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(index, "GetPosition") ? positions_[index] : vec3(0);
}

vec3 LineRenderer::GetWorldPosition(int index) const {
    vec3 p = GetPosition(index);
    // The fallback for a bad index is converted too, so in local mode it comes out as the object's
    // own position.
    return useWorldSpace ? p : transform().TransformPoint(p);
}

void LineRenderer::OnEnable() { world().GetSystem<SceneGraphics>().lineRenderers().Add(*this, listed_); }

void LineRenderer::OnDisable() { listed_.Leave(); }

}  // namespace engine
