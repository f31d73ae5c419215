#pragma once
// Keeps a perspective camera's view wide enough in both directions whatever the window's shape:
// the camera's vertical field of view becomes the larger of `verticalFieldOfView` and the one
// that shows `horizontalFieldOfView` across the screen at its aspect. A wide window keeps the
// vertical angle; a tall, narrow one opens up until the sides show as much as asked.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

class FieldOfViewFit : public Component {
public:
    // The least vertical angle, in degrees.
    float verticalFieldOfView = 60.0f;
    // The least horizontal angle, in degrees.
    float horizontalFieldOfView = 50.0f;

    // The vertical angle, in degrees, that shows both least angles at `aspect` (width / height).
    static float VerticalFor(float verticalDegrees, float horizontalDegrees, float aspect);

    // Sets the camera's angle for the screen as it is now (LateUpdate does it every frame, so
    // a resized window is fitted before it is drawn).
    void Apply();
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    Ref<Camera> camera_;
};

}  // namespace engine
