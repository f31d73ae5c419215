#pragma once
// Where things fall in a camera's view, as the player would see them: the box on screen (in
// viewport units, 0 to 1 across and up) that holds every corner of what an object tree draws.

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testing_support {

// Half the extents of what a mesh description draws, around the object's origin.
inline engine::vec3 HalfExtents(const engine::Mesh& mesh) {
    using Kind = engine::Mesh::Kind;
    switch (mesh.kind) {
        case Kind::Box:
        case Kind::RoundedBox:
        case Kind::Custom: return mesh.size * 0.5f;
        case Kind::Sphere: return engine::vec3(mesh.radius);
        case Kind::Capsule:
        case Kind::Cylinder:
        case Kind::Cone: return {mesh.radius, mesh.height * 0.5f, mesh.radius};
        case Kind::Torus: {
            const float ring = mesh.radius + mesh.tubeRadius;
            return {ring, mesh.tubeRadius, ring};
        }
        case Kind::Plane: return {mesh.size.x * 0.5f, 0, mesh.size.z * 0.5f};
        case Kind::Quad: return {mesh.size.x * 0.5f, mesh.size.y * 0.5f, 0};
        case Kind::None: break;
    }
    return engine::vec3(0);
}

struct ViewBox {
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;

    bool Inside() const { return left >= 0 && right <= 1 && bottom >= 0 && top <= 1; }
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    std::string Describe() const {
        return "x " + std::to_string(left) + " to " + std::to_string(right) + ", y " + std::to_string(bottom) +
               " to " + std::to_string(top);
    }

    void Take(const engine::Camera& camera, engine::vec3 world) {
        const engine::vec3 v = camera.WorldToViewportPoint(world);
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        bottom = std::min(bottom, v.y);
        top = std::max(top, v.y);
    }
    // Every mesh drawn by `root`'s tree on running objects.
    void TakeMeshes(const engine::Camera& camera, const engine::GameObject& root) {
        for (auto* renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::vec3 h = HalfExtents(renderer->mesh);
            const glm::mat4& toWorld = renderer->transform().localToWorldMatrix();
            for (int corner = 0; corner < 8; ++corner) {
                const engine::vec3 local(corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z);
                Take(camera, engine::vec3(toWorld * glm::vec4(local, 1)));
            }
        }
    }
    // The rectangles of the texts in `root`'s tree on running objects.
    void TakeTexts(const engine::Camera& camera, const engine::GameObject& root) {
        for (auto* text : root.GetComponentsInChildren<engine::Text>())
            for (const engine::vec3& corner : text->rectTransform().GetWorldCorners()) Take(camera, corner);
    }
};

}  // namespace testing_support
