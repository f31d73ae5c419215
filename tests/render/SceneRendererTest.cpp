/*
 * Draws small scenes through a SceneRenderer into a 64 x 64 offscreen window and judges each frame
 * in two ways: by pixels read back and by the counts in lastFrame(). A test fills the fixture's
 * world, calls Draw and only then reads either of them, drawing again after a change to the scene.
 * The counts show what pixels cannot, such as a mesh skipped because another hides it, or several
 * boxes sharing a draw call. The camera starts at z = -5 looking along +z, and tests that need
 * another view move it.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/BlobShadowGround.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Mouth.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "render/SceneRenderer.h"
#include "render/Window.h"
#include "tests/render/OffscreenWindow.h"

using engine::Color;
using engine::vec3;

namespace {

constexpr int kSize = 64;
// The background and the box differ most in red, 0.9 against 0.2, so red alone can tell which of
// them a pixel shows.
const Color kBackground{0.9f, 0.3f, 0.6f, 1};
const Color kBoxColor{0.2f, 0.6f, 1.0f, 1};

// The renderer is made together with the fixture, before SetUp opens the window, so constructing a
// SceneRenderer must not need a current GL context.
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = render_test::OpenOffscreenWindow(window, kSize, kSize); !why.empty())
            GTEST_SKIP() << why;
        auto& cam = world.CreateGameObject("Camera").AddComponent<engine::Camera>();
        cam.gameObject().SetTag("MainCamera");
        cam.backgroundColor = kBackground;
        cam.transform().SetPosition({0, 0, -5});
        camera = &cam;
    }
    // GoogleTest calls this after a skipped SetUp too, when `window` is still empty.
    void TearDown() override {
        renderer.reset();  // its GL objects go while the context is still current
        window.reset();
    }

    // The box is 2 wide, so its front face lies at at.z - 1. All boxes have the same shape, which
    // is what lets tests expect several of them in one draw call. The returned renderer lets a
    // test switch the box off, move it or change its material.
    engine::MeshRenderer& AddBox(vec3 at, Color color) {
        auto& obj = world.CreateGameObject("Box");
        obj.transform().SetPosition(at);
        return obj.AddComponent<engine::MeshRenderer>(engine::Mesh::Box({2, 2, 2}),
                                                      engine::Material::Create("Box", color));
    }

    // GL counts rows from the bottom, so (0, 0) is the bottom left corner. Bytes become fractions
    // from 0 to 1 and alpha is dropped.
    std::array<float, 3> Pixel(int x, int y) {
        std::array<unsigned char, 4> p{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }

    void Draw() {
        renderer->Draw(world, kSize, kSize);
        glFinish();
    }

    engine::World world;
    std::optional<render::Window> window;
    std::unique_ptr<render::SceneRenderer> renderer = std::make_unique<render::SceneRenderer>();
    engine::Camera* camera = nullptr;
};

TEST_F(SceneRendererTest, DrawsALitBoxOnTheBackground) {
    AddBox({0, 0, 0}, kBoxColor);
    Draw();
    const auto corner = Pixel(0, 0);
    // The tolerance of 0.02 is about five steps of an 8-bit channel, enough for rounding but far
    // less than the gap to the box's colour.
    EXPECT_NEAR(corner[0], kBackground.r, 0.02f);
    EXPECT_NEAR(corner[1], kBackground.g, 0.02f);
    EXPECT_NEAR(corner[2], kBackground.b, 0.02f);
    // The face towards the camera shows the box's hue, lit: blue the strongest, red the weakest.
    const auto centre = Pixel(kSize / 2, kSize / 2);
    EXPECT_GT(centre[2], centre[1]);
    EXPECT_GT(centre[1], centre[0]);
    EXPECT_GT(centre[2], 0.4f);
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 1);
}

TEST_F(SceneRendererTest, ABoxBehindTheCameraIsCulled) {
    // The box spans z = -13 to -11, wholly behind the camera at -5.
    AddBox({0, 0, -12}, kBoxColor);
    Draw();
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 0);
    EXPECT_EQ(renderer->lastFrame().meshesCulled, 1);
    const auto centre = Pixel(kSize / 2, kSize / 2);
    EXPECT_NEAR(centre[0], kBackground.r, 0.02f);
}

TEST_F(SceneRendererTest, BoxesOfOneMeshAreOneDrawCallEachInItsOwnColour) {
    // Further back than usual, so that the boxes at x = -3 and 3 are in view as well.
    camera->transform().SetPosition({0, 0, -12});
    AddBox({-3, 0, 0}, {1, 0, 0, 1});
    AddBox({0, 0, 0}, {0, 1, 0, 1});
    AddBox({3, 0, 0}, {0, 0, 1, 1});
    Draw();
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 3);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
    // 64 * 0.21 is cut to 13, so the outer samples are taken at x = 19 and x = 45, either side of
    // the middle at 32.
    const int third = kSize / 2 - int(kSize * 0.21f);
    const auto left = Pixel(third, kSize / 2), middle = Pixel(kSize / 2, kSize / 2),
               right = Pixel(kSize - third, kSize / 2);
    EXPECT_GT(left[0], left[1] + 0.2f) << "red on the left";
    EXPECT_GT(middle[1], middle[0] + 0.2f) << "green in the middle";
    EXPECT_GT(right[2], right[1] + 0.2f) << "blue on the right";
}

TEST_F(SceneRendererTest, ATexturedMaterialShowsItsPatternAndAnUnknownOneItsColour) {
    // Returns how much red varies along 13 pixels (x = 26 to 38) of the middle row: near 0 for an
    // even face, more for a pattern. The box is switched off at the end so that it does not cover
    // the one the next call adds.
    auto spread = [&](const std::string& texture) {
        engine::MeshRenderer& box = AddBox({0, 0, 0}, {1, 1, 1, 1});
        box.sharedMaterial()->mainTexture = texture;
        Draw();
        float darkest = 1, lightest = 0;
        for (int x = kSize / 2 - 6; x <= kSize / 2 + 6; ++x) {
            const float r = Pixel(x, kSize / 2)[0];
            darkest = std::min(darkest, r);
            lightest = std::max(lightest, r);
        }
        box.gameObject().SetActive(false);
        return lightest - darkest;
    };
    // Clears messages left from before, so the later check can only find one logged by this test.
    engine::Debug::Clear();
    EXPECT_GT(spread("box_stripes"), 0.1f) << "stripes cross the face";
    EXPECT_LT(spread("no_such_texture"), 0.03f) << "an even face in the material's colour";
    EXPECT_TRUE(engine::Debug::Contains("no_such_texture"));
}

TEST_F(SceneRendererTest, BoxesNearAndFarShareTheirDrawCall) {
    AddBox({0, 0, 0}, kBoxColor);
    AddBox({30, 0, 80}, kBoxColor);  // off to the side, so the near box does not hide it
    Draw();
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 2);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
}

TEST_F(SceneRendererTest, WhatTheHazeHidesIsNotDrawn) {
    // The box is about 400 away; with the far plane at 1000 it is the haze, not the far plane,
    // that has to rule it out.
    camera->farClipPlane = 1000;
    AddBox({0, 0, 400}, kBoxColor);
    Draw();
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 0);
    EXPECT_EQ(renderer->lastFrame().meshesCulled, 1);
}

TEST_F(SceneRendererTest, TheNearerOfTwoBoxesHidesTheFarther) {
    // The farther box is added first. Seen from z = -5, its front face is 10 away and the near
    // one's only 4, so the near box covers it on every side.
    AddBox({0, 0, 6}, {1, 0, 0, 1});
    AddBox({0, 0, 0}, {0, 1, 0, 1});
    Draw();
    const auto centre = Pixel(kSize / 2, kSize / 2);
    EXPECT_GT(centre[1], centre[0]);
    // Wholly behind the nearer one, the farther box is not even drawn.
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 1);
    // A mesh hidden by another is counted as culled, just like one out of view.
    EXPECT_EQ(renderer->lastFrame().meshesCulled, 1);
}

TEST_F(SceneRendererTest, ABoxBehindAGlassPaneIsStillDrawn) {
    AddBox({0, 0, 6}, {1, 0, 0, 1});
    // With an alpha of 0.3 this box must not count as hiding what is behind it, though it stands
    // where the opaque one hid the red box in the test above.
    AddBox({0, 0, 0}, {0, 1, 0, 0.3f});
    Draw();
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 2);
    const auto centre = Pixel(kSize / 2, kSize / 2);
    EXPECT_GT(centre[0], 0.3f) << "the red box shows through";
}

TEST_F(SceneRendererTest, InactiveAndDisabledRenderersAreNotDrawn) {
    // Two separate switches are tried: the component's own and that of the whole object.
    AddBox({0, 0, 0}, kBoxColor).SetEnabled(false);
    AddBox({0, 0, 1}, kBoxColor).gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 0);
}

// A face given a mouth shows it opening with the blend shape's weight; a face without one shows none.
TEST_F(SceneRendererTest, MouthOpensWithTheBlendShapeWeight) {
    auto& face = world.CreateGameObject("Face").AddComponent<engine::SkinnedMeshRenderer>(
        engine::Mesh::Sphere(2.0f), engine::Material::Create("Face", {1, 0.9f, 0.6f, 1}));
    face.SetBlendShapes({"MouthOpen"});
    auto& mouth = face.gameObject().AddComponent<engine::Mouth>();
    camera->transform().SetPosition({0, -0.5f, -6});
    // Counts the dark pixels in the middle column. Face and background both have a blue of 0.6, so
    // a blue under 0.3 marks the mouth.
    auto darkRows = [&] {
        Draw();
        int rows = 0;
        for (int y = 0; y < kSize; ++y)
            if (Pixel(kSize / 2, y)[2] < 0.3f) ++rows;
        return rows;
    };
    const int closed = darkRows();
    face.SetBlendShapeWeight(0, 100);
    const int open = darkRows();
    EXPECT_GT(open, closed + 2);
    mouth.SetEnabled(false);
    // This also demands that a closed mouth shows some dark rows, since no count could be below a
    // `closed` of 0.
    EXPECT_LT(darkRows(), closed) << "no mouth component, no mouth";
}

// Blob shadows fall on the nearest ground below their object, only under objects that cast them,
// as wide as the meshes of their tree and fading with height.
TEST_F(SceneRendererTest, BlobShadowsFallOnTheGroundBelowTheirCasters) {
    camera->transform().SetPosition({0, 6, -6});
    // From (0, 6, -6), a pitch of 45 degrees looks down straight at the origin.
    camera->transform().SetEulerAngles({45, 0, 0});
    auto& ground = world.CreateGameObject("Ground");
    ground.transform().SetPosition({0, 1, 0});
    // The slab is 0.2 thick around y = 1, so its top is at 1.1, the height the checks below count
    // from.
    ground.AddComponent<engine::BoxCollider>(vec3(20, 0.2f, 20));
    ground.AddComponent<engine::BlobShadowGround>();
    auto& caster = world.CreateGameObject("Caster");
    caster.transform().SetPosition({0, 3, 0});
    auto& shadow = caster.AddComponent<engine::BlobShadow>();
    // The caster has no mesh of its own; the blob gets its width from this child.
    auto& body = world.CreateGameObject("Body", &caster.transform());
    body.AddComponent<engine::MeshRenderer>(engine::Mesh::Box({1, 1, 1}));
    world.CreateGameObject("Bystander").AddComponent<engine::MeshRenderer>(engine::Mesh::Box({1, 1, 1}));

    Draw();
    EXPECT_EQ(renderer->lastFrame().shadows, 1) << "only the object with a blob shadow casts one";
    // Draws again before counting, because lastFrame() tells nothing of changes made since the
    // last Draw.
    const auto blobs = [this] {
        Draw();
        return renderer->lastFrame().shadows;
    };
    shadow.maxRadius = 0;
    EXPECT_EQ(blobs(), 0) << "no width, no blob";
    shadow.maxRadius = 3;
    caster.transform().SetPosition({0, 1.1f + shadow.fadeHeight + 0.5f, 0});
    EXPECT_EQ(blobs(), 0) << "too high above the ground to cast";
    // Measured from the floor at 0, the caster would be at fadeHeight + 0.6, too high to cast;
    // from the ground's top at 1.1 it is 0.5 inside the limit.
    caster.transform().SetPosition({0, 1.1f + shadow.fadeHeight - 0.5f, 0});
    EXPECT_EQ(blobs(), 1) << "the ground, not the floor at 0, is where the height counts from";
    shadow.SetEnabled(false);
    EXPECT_EQ(blobs(), 0);
}

TEST_F(SceneRendererTest, ABlobShadowWhollyBehindAnOpaqueMeshIsLeftOut) {
    camera->transform().SetPosition({0, 6, -6});
    camera->transform().SetEulerAngles({45, 0, 0});
    auto& caster = world.CreateGameObject("Caster");
    caster.transform().SetPosition({0, 0.5f, 0});
    // A wide, thin bar: its blob covers plenty of the hiding test's cells, and shows round it.
    caster.AddComponent<engine::BlobShadow>().maxRadius = 3;
    world.CreateGameObject("Body", &caster.transform()).AddComponent<engine::MeshRenderer>(engine::Mesh::Box({3, 0.2f, 0.2f}));
    engine::MeshRenderer& wall = AddBox({0, 3, -3}, kBoxColor);
    // The wall becomes 6 wide, 6 high and 0.5 thick. Its centre (0, 3, -3) is halfway between the
    // camera and the origin, where the blob lies.
    wall.transform().SetLocalScale({3, 3, 0.25f});
    Draw();
    EXPECT_EQ(renderer->lastFrame().shadows, 0) << "the wall stands between the camera and the blob";
    // The wall now spans x = 5 to 11, clear of the line from the camera to the blob, so the blob
    // must come back.
    wall.transform().SetPosition({8, 3, -3});
    Draw();
    EXPECT_EQ(renderer->lastFrame().shadows, 1);
}

TEST_F(SceneRendererTest, DrawsTrailsAndCountsThem) {
    auto& obj = world.CreateGameObject("Mover");
    auto& trail = obj.AddComponent<engine::TrailRenderer>();
    trail.startWidth = trail.endWidth = 0.5f;
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        obj.transform().SetPosition({x, 0, 0});
        trail.Record();
    }
    // The object moves on without another Record; the points from x = -2 to 2 already carry the
    // ribbon across the middle.
    obj.transform().SetPosition({3, 0, 0});
    Draw();
    EXPECT_EQ(renderer->lastFrame().ribbons, 1);
    const auto centre = Pixel(kSize / 2, kSize / 2);
    // The background's green is only 0.3, so a green above 0.9 must come from the ribbon.
    EXPECT_GT(centre[1], 0.9f) << "the white ribbon crosses the middle";
}

}  // namespace
