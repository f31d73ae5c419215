#include "engine/ui/KeepOnScreen.h"

#include <algorithm>

#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void KeepOnScreen::LateUpdate() {
    const Camera* camera = Camera::main();
    const auto* layout = gameObject().GetComponent<RectTransform>();
    if (!camera || !layout) return;
    Transform& t = transform();
    // Kept in the parent's space, so a parent that moves carries the resting place along; a move
    // by the layout or anyone else since last frame is the new resting place.
    if (t.localPosition() != written_) applied_ = vec3(0);
    t.SetLocalPosition(t.localPosition() - applied_);
    const vec3 restLocal = t.localPosition();
    const vec3 rest = t.position();

    vec2 low(1e30f), high(-1e30f);
    for (const vec3& corner : layout->GetWorldCorners()) {
        const vec3 v = camera->WorldToViewportPoint(corner);
        if (v.z <= 0) {  // partly behind the camera: there is no on-screen rectangle to keep
            applied_ = vec3(0);
            written_ = restLocal;
            return;
        }
        low = glm::min(low, vec2(v));
        high = glm::max(high, vec2(v));
    }
    vec2 push(0);
    for (int axis = 0; axis < 2; ++axis) {
        if (low[axis] < margin) push[axis] = margin - low[axis];
        else if (high[axis] > 1 - margin) push[axis] = 1 - margin - high[axis];
    }
    if (push != vec2(0)) t.SetPosition(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(rest) + vec3(push, 0)));
    applied_ = t.localPosition() - restLocal;
    written_ = t.localPosition();
}

}  // namespace engine
