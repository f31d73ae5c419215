/*
 * Checks the world-space shapes of box and sphere colliders and what Physics makes of them:
 * trigger events, overlap queries and raycasts. Bounds and queries must reflect a change to the
 * transform or shape at once, while trigger events appear when StepFrames runs the next physics
 * step. TakeLog empties the log it returns, so an expectation covers the events since the previous
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_test;

namespace {

class ColliderShapeTest : public PhysicsFixture {};

TEST_F(ColliderShapeTest, BoxBoundsFollowRotationAndParentScale) {
    struct Case {
        const char* name;
        vec3 parentScale, parentEuler, childPosition, childEuler, center, size;
        vec3 boundsCenter, boundsSize;
    };
    const float r2 = std::sqrt(2.0f);
    // In the last row the child's offset (1, 0, 0) is doubled to (2, 0, 0) and turned to (0, 0,
    // -2), and the size (1, 1, 3) becomes (2, 1, 3), then (3, 1, 2). In the eighth turn a square
    // of side 2 shows its diagonal, 2 * sqrt(2).
    const Case cases[] = {
        {"plain", vec3(1), vec3(0), {1, 2, 3}, vec3(0), {0, 0.5f, 0}, {2, 1, 1}, {1, 2.5f, 3}, {2, 1, 1}},
        {"quarter turn", vec3(1), vec3(0), vec3(0), {0, 90, 0}, vec3(0), {2, 1, 4}, vec3(0), {4, 1, 2}},
        {"eighth turn", vec3(1), vec3(0), vec3(0), {0, 45, 0}, vec3(0), {2, 1, 2}, vec3(0), {2 * r2, 1, 2 * r2}},
        // The centre is local: it is scaled and turned with the object.
        {"parent scale", {2, 3, 1}, vec3(0), {1, 0, 0}, vec3(0), {0, 1, 0}, vec3(1), {2, 3, 0}, {2, 3, 1}},
        {"turned parent scale", {2, 1, 1}, {0, 90, 0}, {1, 0, 0}, vec3(0), vec3(0), {1, 1, 3}, {0, 0, -2},
         {3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = world.CreateGameObject("parent");
        parent.transform().SetLocalScale(c.parentScale);
        parent.transform().SetEulerAngles(c.parentEuler);
        GameObject& child = world.CreateGameObject("child", &parent.transform());
        child.transform().SetLocalPosition(c.childPosition);
        child.transform().SetLocalEulerAngles(c.childEuler);
        // The constructor takes the size first, while the table lists the centre first.
        auto& box = child.AddComponent<BoxCollider>(c.size, c.center);
        ExpectNear(box.bounds().center(), c.boundsCenter);
        ExpectNear(box.bounds().size(), c.boundsSize);
        world.Destroy(parent);
        StepFrames();
    }
}

// A collider read once and then changed in some way reads as a fresh collider in the new pose.
TEST_F(ColliderShapeTest, BoundsReadBeforeAChangeAreNotKeptPastIt) {
    struct Case {
        const char* name;
        void (*change)(GameObject& parent, GameObject& child, BoxCollider& box);
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case. In the
    // new parent row, SetParent with false keeps the local position: the child goes from x = 1 to
    // -4 + 1 = -3.
    const Case cases[] = {
        {"own move", [](GameObject&, GameObject& c, BoxCollider&) { c.transform().SetLocalPosition({3, 0, 1}); }},
        {"parent move", [](GameObject& p, GameObject&, BoxCollider&) { p.transform().SetPosition({0, 0, 9}); }},
        {"parent turn", [](GameObject& p, GameObject&, BoxCollider&) { p.transform().SetEulerAngles({0, 90, 0}); }},
        {"parent scale", [](GameObject& p, GameObject&, BoxCollider&) { p.transform().SetLocalScale({2, 2, 2}); }},
        {"new parent",
         [](GameObject& p, GameObject& c, BoxCollider&) {
             GameObject& other = c.world().CreateGameObject("other", &p.transform());
             other.transform().SetPosition({-4, 0, 0});
             c.transform().SetParent(&other.transform(), false);
         }},
        {"size", [](GameObject&, GameObject&, BoxCollider& b) { b.SetSize({5, 1, 1}); }},
        {"centre", [](GameObject&, GameObject&, BoxCollider& b) { b.SetCenter({0, 2, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = world.CreateGameObject("parent");
        GameObject& child = world.CreateGameObject("child", &parent.transform());
        child.transform().SetLocalPosition({1, 0, 0});
        auto& box = child.AddComponent<BoxCollider>(vec3(1, 2, 3));
        // A copy, so the old values survive the change; this read also gives the collider a chance
        // to keep bounds that the change must invalidate.
        const Bounds before = box.bounds();
        c.change(parent, child, box);
        // The same shape in the same place, never read before.
        auto& fresh = child.AddComponent<BoxCollider>(box.size(), box.center());
        ExpectNear(box.bounds().center(), fresh.bounds().center());
        ExpectNear(box.bounds().size(), fresh.bounds().size());
        // Without a real difference from before, stale bounds would match the fresh collider too
        // and the row would prove nothing.
        EXPECT_GT(glm::length(box.bounds().center() - before.center()) + glm::length(box.bounds().size() - before.size()),
                  0.1f);
        world.Destroy(parent);
        StepFrames();
    }
}

TEST_F(ColliderShapeTest, SphereRadiusGrowsWithTheLargestScaleAxis) {
    GameObject& obj = world.CreateGameObject("ball");
    obj.transform().SetPosition({0, 0, 10});
    obj.transform().SetLocalScale({1, -3, 2});
    auto& ball = obj.AddComponent<SphereCollider>(0.5f, vec3(0, 1, 0));
    Volume v = ball.volume();
    ASSERT_TRUE(v.sphere);
    // The largest axis counts by size, not sign: 0.5 * |-3| = 1.5. The centre takes the signed
    // scale, so its y of 1 becomes -3.
    EXPECT_FLOAT_EQ(v.sphereRadius, 1.5f);
    ExpectNear(v.sphereCenter, {0, -3, 10});
    ExpectNear(ball.bounds().size(), vec3(3));
}

TEST_F(ColliderShapeTest, ChangingTheShapeIsSeenAtTheNextStep) {
    BoxCollider& mover = AddBox(world, "mover", {0, 0, 0}, true, Body::Kinematic);
    auto& gate = AddBox(world, "gate", {0, 0, 3}, true);
    StepFrames();
    // A depth of 5 reaches z = 2.5, exactly the near face of the gate at 3 - 0.5; touching is
    // enough to enter.
    mover.SetSize({1, 1, 5});
    StepFrames();
    EXPECT_EQ(TakeLog(), (Log{"mover enter gate", "gate enter mover"}));
    // The centre is added to the object's own z of 3, which puts the gate at 6, out of reach.
    gate.SetCenter({0, 0, 3});
    StepFrames();
    EXPECT_EQ(TakeLog(), (Log{"mover exit gate", "gate exit mover"}));
    gate.SetCenter(vec3(0));
    gate.SetTrigger(false);
    StepFrames();
    EXPECT_EQ(TakeLog(), (Log{"mover enter gate", "gate enter mover"})) << "one trigger is enough";
    mover.SetTrigger(false);
    StepFrames();
    EXPECT_EQ(TakeLog(), (Log{"mover exit gate", "gate exit mover"})) << "two solids do not report";
}

struct SphereCase {
    const char* name;
    vec3 position;  // of a unit-radius sphere
    bool otherIsSphere;
    vec3 otherEuler;
    bool touches;
};

class SphereContactTest : public PhysicsFixture, public ::testing::WithParamInterface<SphereCase> {};

TEST_P(SphereContactTest, SpheresAreExactAndBoxesCountAsTheirWorldBox) {
    const SphereCase& c = GetParam();
    GameObject& ballObj = world.CreateGameObject("ball");
    ballObj.transform().SetPosition(c.position);
    ballObj.AddComponent<TriggerLog>();
    ballObj.AddComponent<Rigidbody>().isKinematic = true;
    auto& ball = ballObj.AddComponent<SphereCollider>(1.0f, vec3(0), true);

    GameObject& otherObj = world.CreateGameObject("other");
    otherObj.transform().SetEulerAngles(c.otherEuler);
    otherObj.AddComponent<TriggerLog>();
    Collider* other = c.otherIsSphere ? static_cast<Collider*>(&otherObj.AddComponent<SphereCollider>(1.0f))
                                      : &otherObj.AddComponent<BoxCollider>(vec3(2));
    // For spheres the centre distance is held against 1 + 1 = 2: 1.2 * sqrt(3) is about 2.08, 1.15
    // * sqrt(3) about 1.99. For the box corner at (1, 1, 1), the centre at 1.7 is 0.7 * sqrt(3),
    // about 1.21, away, more than the radius. Both directions must agree.
    EXPECT_EQ(ball.Overlaps(*other), c.touches);
    EXPECT_EQ(other->Overlaps(ball), c.touches);
    StepFrames();
    EXPECT_EQ(TakeLog(), c.touches ? (Log{"ball enter other", "other enter ball"}) : Log{});
}

// The spheres' boxes overlap in every "false" case: the broadphase alone would report them.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SphereContactTest,
    ::testing::Values(SphereCase{"SpheresApartOnTheDiagonal", {1.2f, 1.2f, 1.2f}, true, vec3(0), false},
                      SphereCase{"SpheresTouching", {1.15f, 1.15f, 1.15f}, true, vec3(0), true},
                      SphereCase{"SphereOffABoxCorner", {1.7f, 1.7f, 1.7f}, false, vec3(0), false},
                      SphereCase{"SphereOnABoxFace", {1.9f, 0, 0}, false, vec3(0), true},
                      // Turned 45°, the box's world AABB has corners the box lacks: they count.
                      SphereCase{"SphereInATurnedBoxsAabbOnly", {1.9f, 0, 1.9f}, false, {0, 45, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderShapeTest, OverlapSphereFindsTheCollidersItTouches) {
    auto& near = AddBox(world, "near", {0, 0, 1.4f}, true);
    AddBox(world, "far", {0, 0, 3}, false);
    auto& solid = AddBox(world, "solid", {1.2f, 0, 0}, false);
    auto& hidden = AddBox(world, "hidden", {0, 0, 0}, false);
    hidden.gameObject().SetActive(false);
    auto hits = world.GetSystem<Physics>().OverlapSphere(vec3(0), 1.0f);
    // near comes within 0.9 of the origin and solid within 0.7, so the hits are not in order of
    // distance; far starts at 2.5 and hidden is inactive.
    EXPECT_EQ(hits, (std::vector<Collider*>{&near, &solid}));
    // Queries see a move at once, before any step.
    near.transform().SetPosition({0, 0, 5});
    EXPECT_EQ(world.GetSystem<Physics>().OverlapSphere(vec3(0), 1.0f), std::vector<Collider*>{&solid});
}

TEST_F(ColliderShapeTest, RaycastReturnsTheNearestEnteredVolume) {
    auto& box = AddBox(world, "box", {0, 0, 10}, false, Body::None, vec3(2));
    GameObject& ballObj = world.CreateGameObject("ball");
    ballObj.transform().SetPosition({0, 0, 6});
    auto& ball = ballObj.AddComponent<SphereCollider>(1.0f, vec3(0), true);
    AddBox(world, "around", {0, 0, 0}, true);  // the ray starts inside: not hit
    Physics& physics = world.GetSystem<Physics>();

    auto hit = physics.Raycast(Ray{{0, 0, 0}, {0, 0, 2}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &ball);
    // The distance is in world units although the direction is 2 long: the ball's near side is at
    // 6 - 1 = 5.
    EXPECT_FLOAT_EQ(hit->distance, 5);
    ExpectNear(hit->point, {0, 0, 5});

    // Grazing past the sphere's box corner misses the sphere itself.
    hit = physics.Raycast(Ray{{0.9f, 0.9f, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    // The ray runs 0.9 * sqrt(2), about 1.27, from the ball's axis, beyond its radius of 1, but
    // inside the box, which spans -1 to 1 and begins at z = 9.
    EXPECT_EQ(hit->collider, &box);
    EXPECT_FLOAT_EQ(hit->distance, 9);

    EXPECT_FALSE(physics.Raycast(Ray{{0.9f, 0.9f, 0}, {0, 0, 1}}, 8.5f));
    EXPECT_FALSE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, -1}}));
}

TEST(BoundsTest, ContainsIntersectsAndEncapsulate) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1})) << "the surface is inside";
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2}))) << "touching counts";
    EXPECT_FALSE(b.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    // Bounds takes a centre and a full size, so b spans -1 to 1. The point moves the x maximum to
    // 3 and the y minimum to -2, and the centre follows: (-1 + 3) / 2 = 1 and (-2 + 1) / 2 = -0.5.
    b.Encapsulate(vec3(3, -2, 0));
    EXPECT_EQ(b.min(), vec3(-1, -2, -1));
    EXPECT_EQ(b.max(), vec3(3, 1, 1));
    EXPECT_EQ(b.center(), vec3(1, -0.5f, 0));
}

}  // namespace
