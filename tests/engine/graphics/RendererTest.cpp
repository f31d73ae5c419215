/*
 * Covers what renderers draw with: shared and own materials, material properties, blend shape
 * weights, and the points, width and colour of lines. A renderer starts on the material it was
 * given, shared with others, and changes to a copy when its own material is asked for. Indices out
 * of range are reported through Debug and change nothing. Tests look for those messages in the
 * log, which the fixture clears before each one.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

class RendererTest : public ::testing::Test {
protected:
    // The log is not part of the fixture's world, so without this a message from an earlier test
    // could satisfy a Debug::Contains check.
    void SetUp() override { Debug::Clear(); }
    // `m` may be null, which leaves the renderer without a material.
    MeshRenderer& Box(const std::string& name, MaterialPtr m) {
        return world.CreateGameObject(name).AddComponent<MeshRenderer>(Mesh::Box(), std::move(m));
    }
    World world;
};

TEST_F(RendererTest, ChangingASharedMaterialChangesEveryRendererUsingIt) {
    MaterialPtr box = Material::Create("Box");
    MeshRenderer& a = Box("a", box);
    MeshRenderer& b = Box("b", box);
    box->mainTexture = "box_3";
    box->color = kRed;
    for (MeshRenderer* r : {&a, &b}) {
        // sharedMaterial() reads without copying; material() here would give each renderer its own
        // copy and break the sharing under test.
        EXPECT_EQ(r->sharedMaterial()->mainTexture, "box_3");
        EXPECT_EQ(r->sharedMaterial()->color, kRed);
    }
}

TEST_F(RendererTest, OwnMaterialIsACopyMadeOnceOnFirstAccess) {
    MaterialPtr glaze = Material::Create("Glaze", kRed);
    MeshRenderer& a = Box("a", glaze);
    MeshRenderer& b = Box("b", glaze);

    // This call has a side effect: it makes the copy and puts it in the renderer's slot. Code that
    // wants to change every user of a material must not go through it.
    MaterialPtr own = a.material();
    EXPECT_NE(own, glaze);
    EXPECT_EQ(own->name, "Glaze (Instance)");
    EXPECT_EQ(own->color, kRed) << "the copy starts with the shared settings";
    EXPECT_EQ(a.material(), own) << "later accesses return the same copy";
    EXPECT_EQ(a.sharedMaterial(), own) << "the renderer now draws its copy";

    // The change must stay inside `a`, so both the original and the other renderer are still red.
    own->color = kBlue;
    EXPECT_EQ(glaze->color, kRed);
    EXPECT_EQ(b.sharedMaterial()->color, kRed);

    glaze->color = Color{0, 1, 0, 1};
    EXPECT_EQ(a.sharedMaterial()->color, kBlue) << "the copy no longer follows the shared material";

    // Assigning a material puts it in use as it is; asking for an own copy copies it afresh.
    a.SetMaterial(glaze);
    EXPECT_EQ(a.sharedMaterial(), glaze);
    EXPECT_NE(a.material(), glaze);
}

TEST_F(RendererTest, EverySlotGetsItsOwnCopy) {
    MaterialPtr top = Material::Create("Top"), bottom = Material::Create("Bottom");
    MeshRenderer& r = Box("juice", nullptr);
    r.SetSharedMaterials({top, bottom});
    // One call copies every slot and puts the copies in use, so material() afterwards returns the
    // copy in slot 0 rather than making another.
    auto own = r.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->name, "Top (Instance)");
    EXPECT_EQ(own[1]->name, "Bottom (Instance)");
    EXPECT_EQ(r.sharedMaterials()[1], own[1]);
    EXPECT_EQ(r.material(), own[0]);
}

TEST_F(RendererTest, RendererWithoutMaterialGetsADefaultOwnMaterial) {
    MeshRenderer& r = Box("plain", nullptr);
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    // Asking for an own material creates one even when there is nothing to copy, so callers can
    // set its colour without a null check.
    MaterialPtr m = r.material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->color, Color{});
}

TEST_F(RendererTest, MaterialPropertiesByName) {
    Material m("Juice", kRed);
    m.SetColor("_EmissionColor", kBlue);
    m.SetFloat("_Glossiness", 0.7f);
    // The well-known names reach the plain fields `color` and `mainTexture`, so both ways of
    // setting them agree. Other names go to property tables.
    m.SetColor(Material::kColor, kBlue);
    m.SetTexture(Material::kMainTexture, "sprinkles");
    EXPECT_EQ(m.color, kBlue) << "_Color is the main colour";
    EXPECT_EQ(m.mainTexture, "sprinkles");
    EXPECT_EQ(m.GetColor("_EmissionColor"), kBlue);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.7f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetColor("_Missing"), Color{});
    EXPECT_TRUE(m.HasProperty("_Glossiness"));
    // Checked after the two reads above, so reading a missing name returns a default without
    // adding the property.
    EXPECT_FALSE(m.HasProperty("_Missing"));

    MaterialPtr copy = m.Clone();
    copy->SetFloat("_Glossiness", 0.1f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.7f) << "a clone does not share its property tables";
}

TEST_F(RendererTest, BlendShapeWeightsClampToTheirRange) {
    auto& face = world.CreateGameObject("Face").AddComponent<SkinnedMeshRenderer>(Mesh::Custom("face"));
    face.SetBlendShapes({"Smile", "Blink", "MouthOpen"});
    EXPECT_EQ(face.blendShapeCount(), 3);
    EXPECT_EQ(face.GetBlendShapeIndex("MouthOpen"), 2);
    EXPECT_EQ(face.GetBlendShapeIndex("Frown"), -1);
    EXPECT_EQ(face.GetBlendShapeName(1), "Blink");

    struct Case {
        float set, expect;
    };
    // Weights run from 0 to 100, so 104 becomes 100 and -4 becomes 0. NaN needs its own care:
    // comparisons with it are false, so an ordinary clamp can let it through.
    for (Case c : {Case{0, 0}, Case{48, 48}, Case{100, 100}, Case{104, 100}, Case{-4, 0}, Case{NAN, 0}}) {
        face.SetBlendShapeWeight(2, c.set);
        EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(2), c.expect) << "set " << c.set;
    }
    EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(0), 0) << "other shapes untouched";
}

TEST_F(RendererTest, MissingBlendShapeIsAnErrorNotACrash) {
    auto& face = world.CreateGameObject("Squid").AddComponent<SkinnedMeshRenderer>();
    face.SetBlendShapes({"MouthOpen"});
    // The only shape has index 0. The write is logged and dropped, reading the same index gives 0,
    // and the existing shape keeps its weight.
    face.SetBlendShapeWeight(2, 50);
    EXPECT_TRUE(Debug::Contains("blend shape index 2 is out of range on 'Squid'"));
    EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(2), 0);
    EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(0), 0);
}

TEST_F(RendererTest, LinePointsInLocalSpaceFollowTheObject) {
    GameObject& arrow = world.CreateGameObject("Arrow");
    arrow.transform().SetPosition({10, 0, 0});
    auto& line = arrow.AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, {0, 0.5f, 0});
    line.SetPosition(1, {0, 0.5f, 4});
    // Points count as world positions by default, so the object's place at x = 10 has no effect
    // until useWorldSpace is turned off. The stored points are not changed by the switch, only how
    // they are read.
    EXPECT_EQ(line.GetWorldPosition(1), vec3(0, 0.5f, 4));
    line.useWorldSpace = false;
    EXPECT_EQ(line.GetWorldPosition(1), vec3(10, 0.5f, 4));

    // Setting a point does not lengthen the line; SetPositionCount has to make room first.
    line.SetPosition(2, {1, 1, 1});
    EXPECT_TRUE(Debug::Contains("index 2 is out of bounds on 'Arrow'"));
    EXPECT_EQ(line.positionCount(), 2);
}

TEST_F(RendererTest, StrokeWidthAndColourRunFromStartToEnd) {
    auto& line = world.CreateGameObject("Line").AddComponent<LineRenderer>();
    line.startWidth = 1;
    line.endWidth = 0;
    line.startColor = kRed;
    line.endColor = Color{1, 0, 0, 0};
    // A quarter of the way from 1 to 0 is 1 - 0.25 = 0.75. The argument is a fraction of the
    // line's length, not a point index.
    EXPECT_FLOAT_EQ(line.WidthAt(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(line.ColorAt(0.5f).a, 0.5f);
    EXPECT_FLOAT_EQ(line.WidthAt(2.0f), 0.0f) << "clamped past the end";
}

}  // namespace
