#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "render/MeshBuilder.h"

using engine::Mesh;
using engine::vec3;
using render::MeshBuilder;
using render::MeshData;

namespace {

struct ShapeCase {
    std::string name;
    Mesh mesh;
    int maxTriangles;
    vec3 extents;  // full size of the bounds; zero for stand-ins, which only fit in their size
};

void PrintTo(const ShapeCase& s, std::ostream* os) { *os << s.name; }

// Budgets keep a track of a few hundred objects drawable on a software rasteriser.
std::vector<ShapeCase> Shapes() {
    return {
        {"Box", Mesh::Box({2, 1, 3}), 12, {2, 1, 3}},
        {"RoundedBox", Mesh::RoundedBox({2, 1, 3}, 0.2f), 60, {2, 1, 3}},
        {"Sphere", Mesh::Sphere(0.8f), 250, {1.6f, 1.6f, 1.6f}},
        {"Capsule", Mesh::Capsule(0.5f, 3.0f), 250, {1, 3, 1}},
        {"Cylinder", Mesh::Cylinder(0.6f, 0.2f), 100, {1.2f, 0.2f, 1.2f}},
        {"Cone", Mesh::Cone(0.5f, 2.0f), 60, {1, 2, 1}},
        {"Torus", Mesh::Torus(0.5f, 0.2f), 300, {1.4f, 0.4f, 1.4f}},
        {"Plane", Mesh::Plane(10, 4), 2, {10, 0, 4}},
        {"Quad", Mesh::Quad(2, 3), 2, {2, 3, 0}},
        {"Character", Mesh::Custom("Customer", {1, 2, 1}), 500, {0, 0, 0}},
    };
}

class EveryShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(EveryShape, StaysWithinItsTriangleBudget) {
    const MeshData d = MeshBuilder::Build(GetParam().mesh);
    EXPECT_GT(d.triangleCount(), 0);
    EXPECT_LE(d.triangleCount(), GetParam().maxTriangles);
}

TEST_P(EveryShape, HasUnitNormalsAndValidIndices) {
    const MeshData d = MeshBuilder::Build(GetParam().mesh);
    for (const auto& v : d.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    ASSERT_EQ(d.indices.size() % 3, 0u);
    for (auto i : d.indices) EXPECT_LT(i, d.vertices.size());
}

// Every triangle's winding agrees with its normals, which is what back-face culling relies on.
TEST_P(EveryShape, WindsEveryTriangleOutwards) {
    const MeshData d = MeshBuilder::Build(GetParam().mesh);
    for (std::size_t i = 0; i < d.indices.size(); i += 3) {
        const auto &a = d.vertices[d.indices[i]], &b = d.vertices[d.indices[i + 1]], &c = d.vertices[d.indices[i + 2]];
        const vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
    }
}

TEST_P(EveryShape, BoundsMatchTheDescribedSize) {
    const ShapeCase& s = GetParam();
    const MeshData d = MeshBuilder::Build(s.mesh);
    if (s.extents == vec3(0)) {
        // Stand-ins only have to fit inside the box they were given.
        const vec3 half = s.mesh.size * 0.5f + vec3(1e-4f);
        EXPECT_TRUE(glm::all(glm::lessThanEqual(d.boundsMax, half)));
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(d.boundsMin, -half)));
        return;
    }
    // Round shapes are polygons inside their circle: allow a segment's shortfall.
    const vec3 got = d.boundsMax - d.boundsMin;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(got[axis], s.extents[axis] + 1e-4f) << "axis " << axis;
        EXPECT_GE(got[axis], s.extents[axis] * 0.95f - 1e-4f) << "axis " << axis;
    }
    EXPECT_NEAR((d.boundsMin.y + d.boundsMax.y) / 2, 0, 1e-4f) << "shapes are centred on the origin";
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryShape, ::testing::ValuesIn(Shapes()),
                         [](const auto& info) { return info.param.name; });

// A closed surface has every edge shared by exactly two triangles, once in each direction, once
// vertices at the same place are treated as one.
TEST(MeshBuilder, TorusIsAClosedSurface) {
    const MeshData d = MeshBuilder::Build(Mesh::Torus(0.5f, 0.2f));
    std::map<std::tuple<int, int, int>, int> weld;
    std::vector<int> id;
    for (const auto& v : d.vertices) {
        const auto key = std::make_tuple(int(std::lround(v.position.x * 1e4f)), int(std::lround(v.position.y * 1e4f)),
                                         int(std::lround(v.position.z * 1e4f)));
        id.push_back(weld.emplace(key, int(weld.size())).first->second);
    }
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t i = 0; i < d.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) ++edges[{id[d.indices[i + k]], id[d.indices[i + (k + 1) % 3]]}];
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "edge used twice the same way";
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "edge without a neighbour: a hole";
    }
}

TEST(MeshBuilder, TorusRingLiesAroundLocalUp) {
    const MeshData d = MeshBuilder::Build(Mesh::Torus(1.0f, 0.25f));
    for (const auto& v : d.vertices) {
        const float ring = std::hypot(v.position.x, v.position.z);
        EXPECT_NEAR(glm::distance(vec3(v.position.x, v.position.y, v.position.z),
                                  vec3(v.position.x / ring, 0, v.position.z / ring)),
                    0.25f, 1e-4f);
    }
}

TEST(MeshBuilder, QuadFacesMinusZAndPlaneFacesUp) {
    const MeshData quad = MeshBuilder::Build(Mesh::Quad(1, 1));
    const MeshData plane = MeshBuilder::Build(Mesh::Plane(1, 1));
    for (const auto& v : quad.vertices) EXPECT_EQ(v.normal, vec3(0, 0, -1));
    for (const auto& v : plane.vertices) EXPECT_EQ(v.normal, vec3(0, 1, 0));
    EXPECT_TRUE(quad.doubleSided);
    EXPECT_FALSE(MeshBuilder::Build(Mesh::Box()).doubleSided);
}

// Round shapes lose triangles at each step down; flat-sided ones stay as they are.
TEST_P(EveryShape, LowerDetailNeverAddsTrianglesAndKeepsTheSize) {
    int previous = MeshBuilder::Build(GetParam().mesh).triangleCount();
    const MeshData full = MeshBuilder::Build(GetParam().mesh);
    for (render::Detail d : {render::Detail::Reduced, render::Detail::Low, render::Detail::Tiny}) {
        const MeshData coarse = MeshBuilder::Build(GetParam().mesh, d);
        EXPECT_LE(coarse.triangleCount(), previous) << int(d);
        EXPECT_GT(coarse.triangleCount(), 0) << int(d);
        previous = coarse.triangleCount();
        // A coarser ring cuts inside its circle, never outside it.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(coarse.boundsMax[axis], full.boundsMax[axis] + 1e-4f) << int(d);
            EXPECT_GE(coarse.boundsMax[axis], full.boundsMax[axis] * 0.6f - 1e-4f) << int(d);
        }
    }
}

TEST(MeshBuilder, SmallRoundShapesCostAFractionOfTheirFullDetail) {
    for (const Mesh& m : {Mesh::Torus(0.5f, 0.2f), Mesh::Sphere(0.5f), Mesh::Cylinder(0.5f, 1.0f)}) {
        const int full = MeshBuilder::Build(m).triangleCount();
        EXPECT_LE(MeshBuilder::Build(m, render::Detail::Reduced).triangleCount() * 10, full * 7);
        EXPECT_LE(MeshBuilder::Build(m, render::Detail::Tiny).triangleCount() * 2, full);
    }
    // Still a ring: six sides around, three across the tube.
    EXPECT_EQ(MeshBuilder::Build(Mesh::Torus(0.5f, 0.2f), render::Detail::Tiny).triangleCount(), 36);
}

// The highest point of a torus's cut through its tube at x (on the ring's +x side, where a cut
// lies in the plane z = 0), the shape flattened by `flatten` and raised by `raise`; or -1 where
// the vertical line at x misses it.
float TopOfCut(const MeshData& torus, float x, float flatten, float raise) {
    std::vector<engine::vec2> cut;
    for (const render::MeshVertex& v : torus.vertices)
        if (std::abs(v.position.z) < 1e-5f && v.position.x > 0)
            cut.push_back({v.position.x, v.position.y * flatten + raise});
    // Round the tube's centre the cut's corners come in angle order.
    engine::vec2 centre{0, 0};
    for (engine::vec2 p : cut) centre += p / float(cut.size());
    std::sort(cut.begin(), cut.end(), [centre](engine::vec2 a, engine::vec2 b) {
        return std::atan2(a.y - centre.y, a.x - centre.x) < std::atan2(b.y - centre.y, b.x - centre.x);
    });
    float top = -1;
    for (std::size_t i = 0; i < cut.size(); ++i) {
        const engine::vec2 a = cut[i], b = cut[(i + 1) % cut.size()];
        if ((a.x - x) * (b.x - x) > 0 || a.x == b.x) continue;
        top = std::max(top, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    }
    return top;
}

// A glaze is a ring a hair thicker than the donut's, flattened and raised a little. Seen from
// above it must cover a good part of the donut's width at every detail, the two cut alike or the
// glaze a step finer (its bounds are a little larger, so it may fall on the finer side of a step):
// a coarse tube cut without a corner between the outer side and the top leaves the glaze sunk
// inside but for a line round the outside.
TEST(MeshBuilder, AGlazeShowsOnTopOfItsRingAtEveryDetail) {
    using render::Detail;
    const std::pair<Detail, Detail> cases[] = {
        {Detail::Full, Detail::Full},   {Detail::Reduced, Detail::Reduced}, {Detail::Low, Detail::Low},
        {Detail::Tiny, Detail::Tiny},   {Detail::Reduced, Detail::Full},    {Detail::Low, Detail::Reduced},
        {Detail::Tiny, Detail::Low},
    };
    for (const auto& [ringDetail, glazeDetail] : cases) {
        const MeshData ring = MeshBuilder::Build(Mesh::Torus(0.5f, 0.22f), ringDetail);
        const MeshData glaze = MeshBuilder::Build(Mesh::Torus(0.5f, 0.23f), glazeDetail);
        int samples = 0, glazed = 0;
        for (float x = 0.5f - 0.22f; x <= 0.5f + 0.22f; x += 0.002f) {
            const float donut = TopOfCut(ring, x, 1, 0);
            if (donut < 0) continue;
            ++samples;
            if (TopOfCut(glaze, x, 0.7f, 0.05f) > donut) ++glazed;
        }
        ASSERT_GT(samples, 0);
        EXPECT_GE(glazed * 2, samples) << "ring at detail " << int(ringDetail) << ", glaze at " << int(glazeDetail);
    }
}

TEST(MeshBuilder, DetailFollowsTheSizeOnScreen) {
    const std::pair<float, render::Detail> cases[] = {
        {300, render::Detail::Full}, {60, render::Detail::Full},    {59, render::Detail::Reduced},
        {25, render::Detail::Reduced}, {24, render::Detail::Low},   {12, render::Detail::Low},
        {11, render::Detail::Tiny},    {0, render::Detail::Tiny},
    };
    for (const auto& [pixels, detail] : cases) EXPECT_EQ(render::DetailForPixels(pixels), detail) << pixels;
}

TEST(MeshBuilder, NoneIsEmpty) {
    EXPECT_EQ(MeshBuilder::Build(Mesh{}).triangleCount(), 0);
}

TEST(MeshBuilder, EqualDescriptionsShareOneMesh) {
    MeshBuilder builder;
    const MeshData& a = builder.Get(Mesh::Torus(0.5f, 0.2f));
    const MeshData& b = builder.Get(Mesh::Torus(0.5f, 0.2f));
    const MeshData& c = builder.Get(Mesh::Torus(0.5f, 0.25f));
    const MeshData& coarse = builder.Get(Mesh::Torus(0.5f, 0.2f), render::Detail::Low);
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &c);
    EXPECT_NE(&a, &coarse);
    EXPECT_EQ(&coarse, &builder.Get(Mesh::Torus(0.5f, 0.2f), render::Detail::Low));
    EXPECT_EQ(builder.cachedCount(), 3u);
    // Flat-sided shapes are one mesh whatever the detail, so they stay in one batch.
    EXPECT_EQ(&builder.Get(Mesh::Box()), &builder.Get(Mesh::Box(), render::Detail::Tiny));
}

// The id names no shape the builder knows: every custom mesh is the same figure, scaled to its size.
TEST(MeshBuilder, CustomMeshesAreOneStandInFigureWhateverTheId) {
    const MeshData figure = MeshBuilder::Build(Mesh::Custom("Customer", {1, 1, 1}));
    const MeshData other = MeshBuilder::Build(Mesh::Custom("PlayerHand", {1, 1, 1}));
    const MeshData tall = MeshBuilder::Build(Mesh::Custom("Customer", {1, 2, 1}));
    EXPECT_EQ(other.triangleCount(), figure.triangleCount());
    EXPECT_GT(figure.boundsMax.y, 0.4f);  // a head above the body
    EXPECT_NEAR(tall.boundsMax.y, 2 * figure.boundsMax.y, 1e-4f);
}

TEST(MeshBuilder, AppendWithAMirrorKeepsTrianglesOutward) {
    MeshData d;
    d.Append(MeshBuilder::Build(Mesh::Box()), glm::scale(glm::mat4(1), vec3(-1, 1, 1)));
    for (std::size_t i = 0; i < d.indices.size(); i += 3) {
        const auto &a = d.vertices[d.indices[i]], &b = d.vertices[d.indices[i + 1]], &c = d.vertices[d.indices[i + 2]];
        EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0);
    }
}

}  // namespace
