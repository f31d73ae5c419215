/*
 * Converts positions between world, camera, viewport and screen space, and builds the matching
 * matrices. World to screen goes through camera space and the viewport, and the way back runs the
 * same steps in reverse, so the two private helpers must stay exact inverses. Enabling puts the
 * camera on the list that main searches.
 */
#include "engine/graphics/Camera.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

float Camera::aspect() const {
    const auto& s = world().screen();
    return s.height > 0 ? float(s.width) / float(s.height) : 1.0f;
}

vec3 Camera::ViewportFromCameraSpace(vec3 p) const {
    // In perspective this is half the view's height at distance 1, hence the division by depth
    // below; orthographic size holds at every depth. With a 60 degree field, y = 5.77 at z = 10
    // gives ny = 1, the top edge. A depth of 0 divides by 1 instead.
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    float halfW = halfH * aspect();
    float div = orthographic || p.z == 0 ? 1.0f : p.z;
    float nx = p.x / div / halfW;
    float ny = p.y / div / halfH;
    return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, p.z};
}

vec3 Camera::CameraSpaceFromViewport(vec3 v) const {
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    float halfW = halfH * aspect();
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    // Perspective offsets widen with distance, undoing the earlier division. Orthographic with
    // size 5 and v.y = 0.75 gives ny = 0.5 and y = 2.5 at any depth.
    float scale = orthographic ? 1.0f : v.z;
    return {nx * halfW * scale, ny * halfH * scale, v.z};
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Built from position and rotation only, so scale on the object doesn't stretch the view.
    glm::mat4 camToWorld =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    // Camera space is left-handed with +z ahead, which is also how clip space is laid out.
    if (orthographic) {
        float halfH = orthographicSize, halfW = halfH * aspect();
        return glm::orthoLH_NO(-halfW, halfW, -halfH, halfH, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

vec3 Camera::WorldToViewportPoint(vec3 w) const {
    vec3 p = glm::inverse(transform().rotation()) * (w - transform().position());
    return ViewportFromCameraSpace(p);
}

vec3 Camera::ViewportToWorldPoint(vec3 v) const {
    return transform().position() + transform().rotation() * CameraSpaceFromViewport(v);
}

vec3 Camera::WorldToScreenPoint(vec3 w) const {
    vec3 v = WorldToViewportPoint(w);
    const auto& s = world().screen();
    return {v.x * float(s.width), v.y * float(s.height), v.z};
}

vec3 Camera::ScreenToWorldPoint(vec3 screen) const {
    const auto& s = world().screen();
    return ViewportToWorldPoint({screen.x / float(s.width), screen.y / float(s.height), screen.z});
}

Ray Camera::ScreenPointToRay(vec2 screen) const {
    if (orthographic) {
        // Orthographic rays are parallel, so the origin moves with the pixel, starting on the near
        // plane.
        vec3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return {origin, transform().forward()};
    }
    // Any positive depth gives the same direction once normalized; 0 would give the camera's own
    // position and no direction.
    vec3 far = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return {transform().position(), glm::normalize(far - transform().position())};
}

void Camera::OnEnable() { world().GetSystem<SceneGraphics>().cameras().Add(*this, listed_); }

void Camera::OnDisable() { listed_.Leave(); }

Camera* Camera::main() {
    auto* graphics = World::Current().FindSystem<SceneGraphics>();
    if (!graphics) return nullptr;
    return graphics->cameras().FindFirst([](const Camera& c) { return c.gameObject().CompareTag("MainCamera"); });
}

}  // namespace engine
