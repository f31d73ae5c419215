#pragma once
// The main camera as GL sees it: view and projection for a framebuffer of a given shape, and the
// view frustum for culling. The game's space and GL's clip space are both left-handed with +z
// away from the viewer, so the game's camera space maps to clip space with no mirroring.

#include <array>

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace render {

// The six planes bounding what a view-projection matrix shows; each plane keeps the points p
// with dot(normal, p) + d >= 0 inside.
class Frustum {
public:
    // The planes of what `viewProjection` maps inside GL's clip volume.
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    // Whether any part of the sphere may be visible.
    bool IntersectsSphere(engine::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_{};
};

struct CameraView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::mat4 viewProjection{1};
    engine::vec3 position{0, 0, 0};
    engine::vec3 right{1, 0, 0};
    engine::vec3 up{0, 1, 0};
    Frustum frustum;

    // The camera's view for a framebuffer of width over height `aspect`.
    static CameraView Of(const engine::Camera& camera, float aspect);
    // A view from `position` looking along `rotation`'s forward (for a scene with no camera).
    static CameraView Looking(engine::vec3 position, engine::quat rotation, float fovDegrees, float aspect,
                              float nearPlane = 0.3f, float farPlane = 1000.0f);
    // Normalised device coordinates (x, y in [-1, 1], +y up) of a world point.
    engine::vec3 ToNdc(engine::vec3 world) const;
    // About how many pixels a sphere's radius spans on a framebuffer `heightPx` tall (0 behind the camera).
    float PixelRadius(engine::vec3 centre, float radius, int heightPx) const;
};

}  // namespace render
