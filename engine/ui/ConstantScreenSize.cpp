#include "engine/ui/ConstantScreenSize.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"

namespace engine {

void ConstantScreenSize::Apply() {
    const Camera* camera = Camera::main();
    if (!camera || camera->orthographic || referenceDistance <= 0) return;
    Inputs inputs{CameraViewStamp::Of(*camera), transform().changeVersion(), referenceDistance, restScale,
                  referenceFieldOfView};
    if (applied_ && inputs == appliedFor_) return;
    // Behind or at the camera nothing shows; the near plane keeps the scale from reaching zero.
    const float depth = std::max(camera->WorldToViewportPoint(transform().position()).z, camera->nearClipPlane);
    // The picture's height at a depth goes with the tangent of half the view's angle.
    const float widening = std::tan(camera->fieldOfView * 0.5f * math::kDeg2Rad) / std::tan(referenceFieldOfView * 0.5f * math::kDeg2Rad);
    transform().SetLocalScale(restScale * (depth / referenceDistance * widening));
    // Turned square to the view: an upright label seen from above or below would look flattened.
    transform().SetRotation(camera->transform().rotation());
    inputs.placeVersion = transform().changeVersion();
    appliedFor_ = inputs;
    applied_ = true;
}

}  // namespace engine
