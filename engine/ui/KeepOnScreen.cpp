/*
 * Measures a rectangle in the camera's viewport and shifts its object by the least amount that
 * brings it inside the allowed band. LateUpdate compares the present inputs with those of the last
 * move and calls Move only when they differ. Move takes back its own earlier offset and pushes
 * from the resting place, so offsets do not pile up from frame to frame.
 */
#include "engine/ui/KeepOnScreen.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<ViewportExtent> ExtentInView(const Camera& camera, const RectTransform& rect) {
    // Starts inside out, so the first corner sets both ends.
    ViewportExtent extent{vec2(1e30f), vec2(-1e30f)};
    for (const vec3& corner : rect.GetWorldCorners()) {
        const vec3 v = camera.WorldToViewportPoint(corner);
        if (v.z <= 0) return std::nullopt;
        extent.low = glm::min(extent.low, vec2(v));
        extent.high = glm::max(extent.high, vec2(v));
    }
    return extent;
}

float KeepOnScreen::ceiling() const {
    const float top = 1 - margin;
    const int screenHeight = world().screen().height;
    if (!under || !under->gameObject().activeInHierarchy() || screenHeight <= 0) return top;
    // A screen-space canvas lays its rectangles out in screen pixels.
    float bottom = 1e30f;
    for (const vec3& corner : under->GetWorldCorners()) bottom = std::min(bottom, corner.y);
    // A bar whose lower edge is at pixel 900 of 1000, with a margin of 0.02, gives a ceiling of
    // 0.88.
    return std::clamp(bottom / float(screenHeight) - margin, 0.0f, top);
}

KeepOnScreen::Inputs KeepOnScreen::InputsNow(const Camera& camera, const RectTransform& layout) const {
    Inputs inputs{CameraViewStamp::Of(camera), transform().changeVersion(), layout.revision(), margin, under.get()};
    if (inputs.under) {
        inputs.underShown = inputs.under->gameObject().activeInHierarchy();
        inputs.underPlaceVersion = inputs.under->transform().changeVersion();
        inputs.underRectRevision = inputs.under->revision();
    }
    return inputs;
}

void KeepOnScreen::LateUpdate() {
    const Camera* camera = Camera::main();
    const auto* layout = gameObject().GetComponent<RectTransform>();
    if (!camera || !layout) return;
    if (moved_ && InputsNow(*camera, *layout) == movedFor_) return;
    Move(*camera, *layout);
    // Read again after Move, because a move changes the Transform's version and the earlier inputs
    // would no longer match next frame.
    movedFor_ = InputsNow(*camera, *layout);
    moved_ = true;
}

void KeepOnScreen::Move(const Camera& camera, const RectTransform& layout) {
    Transform& t = transform();
    // Kept in the parent's space, so a parent that moves carries the resting place along; a move
    // by the layout or anyone else since last frame is the new resting place.
    if (t.localPosition() != written_) applied_ = vec3(0);
    t.SetLocalPosition(t.localPosition() - applied_);
    const vec3 restLocal = t.localPosition();
    const vec3 rest = t.position();

    const std::optional<ViewportExtent> extent = ExtentInView(camera, layout);
    if (!extent) {  // partly behind the camera: there is no on-screen rectangle to keep
        applied_ = vec3(0);
        written_ = restLocal;
        return;
    }
    const vec2 lowest(margin, margin), highest(1 - margin, ceiling());
    vec2 push(0);
    for (int axis = 0; axis < 2; ++axis) {
        // The low edge takes precedence when both are out, so a rectangle too big for the band
        // keeps its left or bottom side inside. With a margin of 0.02, a low edge at -0.03 is
        // pushed by 0.05.
        if (extent->low[axis] < lowest[axis]) push[axis] = lowest[axis] - extent->low[axis];
        else if (extent->high[axis] > highest[axis]) push[axis] = highest[axis] - extent->high[axis];
    }
    if (push != vec2(0)) t.SetPosition(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(rest) + vec3(push, 0)));
    applied_ = t.localPosition() - restLocal;
    // Read back from the Transform, so next frame's comparison is with the value it really holds
    // after the trip through world space.
    written_ = t.localPosition();
}

}  // namespace engine
