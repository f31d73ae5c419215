#include "engine/ui/ConstantScreenSize.h"

#include <algorithm>

#include "engine/graphics/Camera.h"

namespace engine {

void ConstantScreenSize::Apply() {
    const Camera* camera = Camera::main();
    if (!camera || camera->orthographic || referenceDistance <= 0) return;
    // Behind or at the camera nothing shows; the near plane keeps the scale from reaching zero.
    const float depth = std::max(camera->WorldToViewportPoint(transform().position()).z, camera->nearClipPlane);
    transform().SetLocalScale(restScale * (depth / referenceDistance));
    // Turned square to the view: an upright label seen from above or below would look flattened.
    transform().SetRotation(camera->transform().rotation());
}

}  // namespace engine
