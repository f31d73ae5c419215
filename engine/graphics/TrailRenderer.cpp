/*
 * Keeps the trail's points as a queue: Record drops expired ones from the front and adds new ones
 * at the back. Enabling empties the queue and joins both the effects system and the scene's trail
 * list. Disabling leaves both.
 */
#include "engine/graphics/TrailRenderer.h"

#include "engine/core/World.h"
#include "engine/graphics/EffectsSystem.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

double TrailRenderer::Now() const { return world().time().timeAsDouble(); }

float TrailRenderer::AgeFraction(const Point& p) const {
    // With `time` 5, a point 2 seconds old gives 0.4; the test avoids dividing by zero.
    return time > 0 ? math::Clamp01(float((Now() - p.time) / time)) : 1.0f;
}

void TrailRenderer::Record() {
    double now = Now();
    while (!points_.empty() && now - points_.front().time > double(time)) points_.pop_front();
    if (!emitting) return;
    vec3 here = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

void TrailRenderer::OnEnable() {
    Clear();
    world().GetSystem<EffectsSystem>().Add(*this);
    world().GetSystem<SceneGraphics>().trailRenderers().Add(*this, listed_);
}

void TrailRenderer::OnDisable() {
    if (auto* fx = world().FindSystem<EffectsSystem>()) fx->Remove(*this);
    listed_.Leave();
}

}  // namespace engine
