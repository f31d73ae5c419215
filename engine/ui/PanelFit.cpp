/*
 * Scales the object so that its sizeDelta and the margins fit the parent's rectangle, on enabling
 * and again at each LateUpdate.
 */
#include "engine/ui/PanelFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void PanelFit::OnEnable() { Fit(); }

void PanelFit::LateUpdate() { Fit(); }

void PanelFit::Fit() {
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    const vec2 room = RectTransform::Of(parent->gameObject()).rect().size() - vec2(2 * margin);
    const vec2 size = RectTransform::Of(gameObject()).sizeDelta();
    if (size.x <= 0 || size.y <= 0) return;
    // Room of 540 by 900 for a 600 by 900 card gives 0.9. Negative room gives 0, not a mirrored
    // card.
    const float scale = std::max(0.0f, std::min({1.0f, room.x / size.x, room.y / size.y}));
    const vec3 wanted(scale, scale, 1);
    if (transform().localScale() != wanted) transform().SetLocalScale(wanted);
}

}  // namespace engine
