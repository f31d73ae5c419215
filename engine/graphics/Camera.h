#pragma once
// A camera: where the scene is seen from, with perspective or orthographic projection, the
// background colour, and conversions between screen and world positions.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/SceneList.h"

namespace engine {

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the height of the view, in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    int depth = 0;  // cameras draw from low to high depth

    // Width over height of the screen.
    float aspect() const;
    // Screen pixels (x, y, origin bottom-left) and z = distance in front of the camera, to world.
    vec3 ScreenToWorldPoint(vec3 screen) const;
    // World to screen pixels; z is the distance in front of the camera (negative behind it).
    vec3 WorldToScreenPoint(vec3 world) const;
    // Viewport positions run from (0, 0) at the bottom-left to (1, 1) at the top-right.
    vec3 ViewportToWorldPoint(vec3 viewport) const;
    vec3 WorldToViewportPoint(vec3 world) const;
    // The ray from the camera through a screen position.
    Ray ScreenPointToRay(vec2 screen) const;

    // The world-to-camera transform (camera looks along its local +z) and the projection, in the
    // game's left-handed space; the renderer turns them into its own conventions.
    glm::mat4 worldToCameraMatrix() const;
    // Camera space to clip space (x right, y up, depth -1 at the near plane to 1 at the far one).
    glm::mat4 projectionMatrix() const;

    // The current world's first enabled camera tagged "MainCamera" on a running object, or
    // nullptr. Cheap: asked every frame and every physics step, it looks through the cameras
    // taking part, not the world.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

private:
    vec3 ViewportFromCameraSpace(vec3 p) const;
    vec3 CameraSpaceFromViewport(vec3 v) const;

    SceneListEntry<Camera> listed_;
};

}  // namespace engine
