#include "render/OcclusionBuffer.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/graphics/Mesh.h"
#include "render/CameraView.h"

namespace {

using engine::Mesh;
using engine::vec3;
using render::MeshBuilder;
using render::MeshData;

// The camera at z = -10 looks along +z; a 4-wide box at the origin has its front face at z = -2.
class OcclusionBufferTest : public ::testing::Test {
protected:
    void SetUp() override { buffer.Reset(128, 128); }

    bool Test(const MeshData& shape, vec3 at, bool occludes = true) {
        return buffer.Test(shape, view.viewProjection * glm::translate(glm::mat4(1), at), occludes);
    }

    const render::CameraView view =
        render::CameraView::Looking({0, 0, -10}, engine::quat(1, 0, 0, 0), 60, 1.0f);
    const MeshData wall = MeshBuilder::Build(Mesh::Box({4, 4, 4}));
    const MeshData block = MeshBuilder::Build(Mesh::Box({1, 1, 1}));
    render::OcclusionBuffer buffer;
};

TEST_F(OcclusionBufferTest, AShapeShowsUnlessItLiesWhollyBehindWhatWasDrawnNearer) {
    struct Case {
        const char* what;
        vec3 at;
        bool shows;
    };
    const Case cases[] = {
        {"straight behind the wall", {0, 0, 4}, false},
        {"inside the wall, behind its front face", {0, 0, -1}, false},
        {"just in front of the wall", {0, 0, -2.6f}, true},
        {"behind, but reaching out past its side", {3.5f, 0, 4}, true},
        {"behind, off to the side", {0, 5, 4}, true},
    };
    for (const Case& c : cases) {
        buffer.Reset(128, 128);
        ASSERT_TRUE(Test(wall, {0, 0, 0})) << "nothing is drawn in front of the first shape";
        EXPECT_EQ(Test(block, c.at), c.shows) << c.what;
    }
}

TEST_F(OcclusionBufferTest, ALayerLevelWithTheSurfaceUnderItShows) {
    // A coat lying a hair over a mesh may be tested after it, when its centre is the farther one.
    const MeshData sheet = MeshBuilder::Build(Mesh::Quad(2, 2));
    Test(wall, {0, 0, 0});
    EXPECT_TRUE(Test(sheet, {0, 0, -2}));
    EXPECT_FALSE(Test(sheet, {0, 0, -1.9f}));
}

TEST_F(OcclusionBufferTest, OnlyShapesThatOccludeHideOthers) {
    EXPECT_TRUE(Test(wall, {0, 0, 0}, /*occludes=*/false));
    EXPECT_TRUE(Test(block, {0, 0, 4}));
}

TEST_F(OcclusionBufferTest, WhatTheBufferCannotJudgeShows) {
    Test(wall, {0, 0, 0});
    // Too small to cover a cell's centre, or only a few: a far stack of thin layers shows each
    // layer as a strip narrower than a cell.
    const MeshData speck = MeshBuilder::Build(Mesh::Box({0.01f, 0.01f, 0.01f}));
    EXPECT_TRUE(Test(speck, {0.01f, 0.01f, 4}));
    const MeshData chip = MeshBuilder::Build(Mesh::Box({0.4f, 0.4f, 0.4f}));
    EXPECT_TRUE(Test(chip, {0, 0, 4}));
    // Half behind the camera.
    const MeshData beam = MeshBuilder::Build(Mesh::Box({0.5f, 0.5f, 40}));
    EXPECT_TRUE(Test(beam, {0, 0, 4}));
    // Scaled to nothing that has a place: a tween gone wrong must not hide or break anything.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(buffer.Test(block, view.viewProjection * glm::scale(glm::mat4(1), vec3(nan)), true));
    EXPECT_TRUE(Test(block, {0, 0, -2.6f})) << "the shape with no place left the buffer as it was";
}

TEST_F(OcclusionBufferTest, AShapeFromJustBeforeTheCameraToBehindTheWallShows) {
    // Its near end lies a hair in front of the camera, far off any screen once projected.
    const MeshData beam = MeshBuilder::Build(Mesh::Box({0.5f, 0.5f, 14}));
    Test(wall, {0, 0, 0});
    EXPECT_TRUE(Test(beam, {0.3f, 0.3f, -2.9995f}));
}

}  // namespace
