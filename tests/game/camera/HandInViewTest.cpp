// The gameplay camera as the player sees the run: steered hard against either side of the track,
// in a tall phone window or a wide desktop one, the hand and the donut it carries stay whole on
// screen. The sideways follow is the multi-target camera's own; the view's width is the scene's.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "game/chain/PlayerMovement.h"
#include "tests/support/GameplayScene.h"

namespace camera_test {
namespace {

using engine::GameObject;
using engine::Mesh;
using engine::vec3;

// Half the extents of what a mesh description draws, around the object's origin.
vec3 HalfExtents(const Mesh& mesh) {
    switch (mesh.kind) {
        case Mesh::Kind::Box:
        case Mesh::Kind::RoundedBox:
        case Mesh::Kind::Custom: return mesh.size * 0.5f;
        case Mesh::Kind::Sphere: return vec3(mesh.radius);
        case Mesh::Kind::Capsule:
        case Mesh::Kind::Cylinder:
        case Mesh::Kind::Cone: return {mesh.radius, mesh.height * 0.5f, mesh.radius};
        case Mesh::Kind::Torus: {
            const float ring = mesh.radius + mesh.tubeRadius;
            return {ring, mesh.tubeRadius, ring};
        }
        case Mesh::Kind::Plane: return {mesh.size.x * 0.5f, 0, mesh.size.z * 0.5f};
        case Mesh::Kind::Quad: return {mesh.size.x * 0.5f, mesh.size.y * 0.5f, 0};
        case Mesh::Kind::None: break;
    }
    return vec3(0);
}

struct ViewBox {
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    bool Inside() const { return left >= 0 && right <= 1 && bottom >= 0 && top <= 1; }
    std::string Describe() const {
        return "x " + std::to_string(left) + " to " + std::to_string(right) + ", y " + std::to_string(bottom) +
               " to " + std::to_string(top);
    }
};

struct WindowCase {
    const char* name;
    int width, height;
    int moveCamera;  // the remote switch that lets the camera follow the hand sideways
};

class HandInViewTest : public testing_support::GameplayScene, public ::testing::WithParamInterface<WindowCase> {
protected:
    HandInViewTest() {
        world.screen().width = GetParam().width;
        world.screen().height = GetParam().height;
        LoadGameplay();
        Manager().moveCamera = GetParam().moveCamera;
    }

    // The run under way on a track with nothing on it but the floor.
    void StartRun() {
        const engine::Transform& floor = Chain().floorCollider->transform();
        for (engine::Transform* part : Manager().activeLevel->transform().children())
            if (!floor.IsChildOf(*part)) part->gameObject().SetActive(false);
        StepFrames(5);
        Chain().StartMovement();
    }

    // Holds the hand against one side for long enough that the lazy camera has settled.
    void SteerTo(float x) {
        for (int frame = 0; frame < 90; ++frame) {
            engine::Transform& hand = Chain().transform();
            const vec3 p = hand.position();
            hand.SetPosition({x, p.y, p.z});
            world.Frame(kFrame);
        }
    }

    // Where the drawn meshes of `root`'s tree fall in the main camera's view.
    static void Widen(ViewBox& box, GameObject& root) {
        const engine::Camera& camera = *engine::Camera::main();
        for (auto* renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) {
            const vec3 h = HalfExtents(renderer->mesh);
            const glm::mat4& toWorld = renderer->transform().localToWorldMatrix();
            for (int corner = 0; corner < 8; ++corner) {
                const vec3 local(corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z);
                const vec3 v = camera.WorldToViewportPoint(vec3(toWorld * glm::vec4(local, 1)));
                box.left = std::min(box.left, v.x);
                box.right = std::max(box.right, v.x);
                box.bottom = std::min(box.bottom, v.y);
                box.top = std::max(box.top, v.y);
            }
        }
    }
};

TEST_P(HandInViewTest, TheHandAndItsDonutStayInViewAtBothSidesOfTheTrack) {
    StartRun();
    const float limit = Manager().PlayerMovement->xLimit;
    for (float side : {-1.0f, 1.0f}) {
        SteerTo(side * limit);
        ASSERT_NEAR(Chain().transform().position().x, side * limit, 1e-4f);
        ViewBox box;
        Widen(box, *Chain().handObj);
        ASSERT_FALSE(Chain().BodyParts.empty()) << "the hand carries its first donut";
        Widen(box, *Chain().BodyParts[0]);
        EXPECT_TRUE(box.Inside()) << (side < 0 ? "left: " : "right: ") << box.Describe();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HandInViewTest,
                         ::testing::Values(WindowCase{"Portrait9x16", 1080, 1920, 0},
                                           WindowCase{"Portrait3x4", 960, 1280, 0},
                                           WindowCase{"Square", 1000, 1000, 0},
                                           WindowCase{"Landscape16x9", 1920, 1080, 0},
                                           WindowCase{"Portrait9x16Following", 1080, 1920, 1},
                                           WindowCase{"Landscape16x9Following", 1920, 1080, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace camera_test
