/*
 * Gathers a camera's pose version, projection settings and screen size into one value, so
 * comparing two stamps shows whether the view changed.
 */
#include "engine/ui/CameraViewStamp.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"

namespace engine {

CameraViewStamp CameraViewStamp::Of(const Camera& camera) {
    const ScreenState& screen = camera.world().screen();
    // Filled by position, so the order must follow the struct's fields.
    return {&camera,
            camera.transform().versionSlot(),
            camera.transform().changeVersion(),
            camera.fieldOfView,
            camera.nearClipPlane,
            camera.orthographicSize,
            camera.orthographic,
            screen.width,
            screen.height};
}

}  // namespace engine
