/*
 * Derives matrices, axes and culling planes from one camera pose, then uses them to place points
 * and size or cull spheres. Of and Looking differ only in where pose and projection come from;
 * both end in Make. The result is a snapshot, so a moved camera or reshaped framebuffer needs a
 * new one.
 */
#include "render/CameraView.h"

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"

namespace render {

using engine::vec3;

namespace {

CameraView Make(vec3 position, engine::quat rotation, const glm::mat4& projection) {
    CameraView v;
    v.position = position;
    v.right = rotation * engine::math::kRight;
    v.up = rotation * engine::math::kUp;
    // The inverse of the camera's placement, rotation first and then translation, takes world
    // points into camera space.
    v.view = glm::inverse(glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation));
    v.projection = projection;
    v.viewProjection = projection * v.view;
    v.frustum = Frustum::FromMatrix(v.viewProjection);
    return v;
}

}  // namespace

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    // Rows of the matrix combine into the clip planes -w <= x, y, z <= w.
    const glm::mat4 t = glm::transpose(m);
    Frustum f;
    f.planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Dividing by the normal's length turns the plane test into a distance in world units,
    // comparable with a radius.
    for (glm::vec4& p : f.planes_) p /= glm::length(vec3(p));
    return f;
}

bool Frustum::IntersectsSphere(vec3 centre, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(vec3(p), centre) + p.w < -radius) return false;
    return true;
}

CameraView CameraView::Of(const engine::Camera& camera, float aspect) {
    const engine::Transform& t = camera.transform();
    glm::mat4 projection;
    if (camera.orthographic) {
        // The size is half the height: 5 at aspect 2 shows 20 by 10 units.
        const float h = camera.orthographicSize, w = h * aspect;
        projection = glm::orthoLH_NO(-w, w, -h, h, camera.nearClipPlane, camera.farClipPlane);
    } else {
        projection = glm::perspectiveLH_NO(camera.fieldOfView * engine::math::kDeg2Rad, aspect, camera.nearClipPlane, camera.farClipPlane);
    }
    return Make(t.position(), t.rotation(), projection);
}

CameraView CameraView::Looking(vec3 position, engine::quat rotation, float fovDegrees, float aspect, float nearPlane,
                               float farPlane) {
    return Make(position, rotation, glm::perspectiveLH_NO(fovDegrees * engine::math::kDeg2Rad, aspect, nearPlane, farPlane));
}

vec3 CameraView::ToNdc(vec3 world) const {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1);
    return vec3(clip) / clip.w;
}

float CameraView::PixelRadius(vec3 centre, float radius, int heightPx) const {
    // w is the depth for a perspective projection and 1 for an orthographic one; [1][1] turns
    // world units at that depth into half-heights of the screen either way.
    const float w = (viewProjection * glm::vec4(centre, 1)).w;
    if (w <= 0) return 0;
    // With a 90 degree field [1][1] is 1, so radius 1 at depth 10 on 1000 pixels gives 50.
    return radius * projection[1][1] / w * float(heightPx) * 0.5f;
}

}  // namespace render
