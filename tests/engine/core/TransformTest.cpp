/*
 * Checks how a transform turns Euler angles into a rotation, what it keeps when its parent
 * changes, how it orders its children and when its two counters move. changeVersion follows
 * changes of pose, including those inherited from a parent, while structureVersion follows changes
 * to the shape of the subtree below. Tests that need objects build them in a World of their own,
 * so nothing carries over between tests. Results of arithmetic are compared within a tolerance,
 * but where a value must match to the bit the tests compare bytes or versions, so even the sign of
 * a zero counts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <glm/gtx/string_cast.hpp>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Compares by the distance between the two points, not per component, and the limit itself already
// fails. A miss is reported without ending the test, so later checks still run.
void ExpectNear(vec3 a, vec3 b, float eps = 1e-4f) {
    EXPECT_LT(glm::length(a - b), eps) << glm::to_string(a) << " vs " << glm::to_string(b);
}

TEST(TransformTest, EulerAnglesFollowTheGameSpace) {
    // In the last case the roll of 10 is left out of the expected forward: roll is applied first,
    // about the forward axis itself, so only the pitch of 30 and then the yaw of 45 move it.
    struct Case {
        vec3 euler;
        vec3 forward;
    };
    // +y turns forward to the right, +x turns it down; z rolls without moving forward.
    const Case cases[] = {{{0, 90, 0}, {1, 0, 0}},
                          {{90, 0, 0}, {0, -1, 0}},
                          {{0, 0, 90}, {0, 0, 1}},
                          {{0, 180, 0}, {0, 0, -1}},
                          {{30, 45, 10}, math::Euler(0, 45, 0) * (math::Euler(30, 0, 0) * vec3(0, 0, 1))}};
    World world;
    auto& t = world.CreateGameObject("t").transform();
    for (const auto& c : cases) {
        t.SetEulerAngles(c.euler);
        ExpectNear(t.forward(), c.forward);
        // The angles read back are compared by the rotation they make, because different triples
        // can name the same one: (0, 180, 0) and (180, 0, 180) do. The vector lies off every axis,
        // so a wrong roll shows too, which forward alone would miss.
        ExpectNear(math::Euler(t.eulerAngles()) * vec3(1, 2, 3), math::Euler(c.euler) * vec3(1, 2, 3));
    }
    t.SetEulerAngles({0, 0, 90});
    ExpectNear(t.right(), {0, 1, 0});
    ExpectNear(t.eulerAngles(), {0, 0, 90});
}

// Every pose an animation sets goes through Euler; it must stay the product of the three turns
// to the bit, or a replayed run would drift from the one recorded.
TEST(TransformTest, EulerIsTheTurnAboutYThenXThenZToTheBit) {
    // Besides plain angles these hold a negative zero, two whole turns backwards and an angle near
    // zero, where a shortcut in the arithmetic would most easily change a sign or the last bit.
    const vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {-0.0f, 0, 0}, {30, 45, 10}, {0, 0, 12.5f}, {-75, 0, 0},
                          {359.9f, -720, 0.001f}, {1e-7f, 0, 0}};
    for (const vec3& d : cases) {
        const quat fast = math::Euler(d);
        const quat slow = math::AngleAxis(d.y, math::kUp) * math::AngleAxis(d.x, math::kRight) *
                          math::AngleAxis(d.z, math::kForward);
        // Comparing bytes is stricter than ==, which takes 0 and -0 as equal.
        EXPECT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0) << glm::to_string(d);
    }
}

TEST(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
    World world;
    auto& parent = world.CreateGameObject("parent").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    auto& a = world.CreateGameObject("a").transform();
    a.SetPosition({1, 2, 3});

    // Keeping the world pose means the local one is recomputed: under a parent scaled by 2 the
    // local scale has to become one half for the world scale to stay 1.
    a.SetParent(&parent, true);
    ExpectNear(a.position(), {1, 2, 3});
    ExpectNear(a.lossyScale(), {1, 1, 1});

    auto& b = world.CreateGameObject("b").transform();
    b.SetPosition({1, 0, 0});
    // Here the local values stay and the world pose changes. Local (1, 0, 0) is doubled by the
    // parent's scale to (2, 0, 0), turned to (0, 0, -2) and then moved by (10, 0, 0).
    b.SetParent(&parent, false);
    ExpectNear(b.localPosition(), {1, 0, 0});
    ExpectNear(b.position(), {10, 0, -2});  // local +x of a parent turned right is world -z

    parent.SetPosition({0, 0, 0});
    ExpectNear(b.position(), {0, 0, -2});
    // b is already a child of parent, so this would close a loop in the hierarchy; it is refused
    // with an exception.
    EXPECT_THROW(parent.SetParent(&b), std::invalid_argument);
}

TEST(TransformTest, ChildOrderIsKeptAndAddressable) {
    World world;
    auto& root = world.CreateGameObject("root").transform();
    for (const char* n : {"c0", "c1", "c2"}) world.CreateGameObject(n, &root);
    EXPECT_EQ(root.childCount(), 3);
    EXPECT_EQ(root.GetChild(1).name(), "c1");
    // Moving the last child to the front pushes the others back by one, giving c2, c0, c1.
    root.GetChild(2).SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0).name(), "c2");
    EXPECT_EQ(root.GetChild(1).name(), "c0");
    EXPECT_THROW(root.GetChild(3), std::out_of_range);

    // Index 1 is c0 after the reordering, so the path c0/deep resolves, while c1/deep ends in a
    // null pointer and not an exception.
    world.CreateGameObject("deep", &root.GetChild(1));
    EXPECT_EQ(root.Find("c0/deep")->name(), "deep");
    EXPECT_EQ(root.Find("c1/deep"), nullptr);

    // The object goes during the frame that follows, and its siblings close up: c2, c1 remain, so
    // c1 moves from index 2 to 1.
    world.Destroy(root.GetChild(1).gameObject());
    world.Frame(0.02f);
    EXPECT_EQ(root.childCount(), 2);
    EXPECT_EQ(root.GetChild(1).name(), "c1");
}

TEST(TransformTest, ChangeVersionMovesWithTheParent) {
    World world;
    auto& parent = world.CreateGameObject("p").transform();
    auto& child = world.CreateGameObject("c", &parent).transform();
    auto before = child.changeVersion();
    // Only the parent's own values change here, yet the child's version has to rise, as its world
    // pose has moved with it.
    parent.Translate({0, 0, 1});
    EXPECT_GT(child.changeVersion(), before);
    ExpectNear(child.position(), {0, 0, 1});
}

// Followers set their pose every frame; only a real change may move the version, and any
// change to the bit must, since a consumer reads the pose only when the version has moved.
TEST(TransformTest, ChangeVersionMovesOnlyWhenAValueChanges) {
    World world;
    auto& t = world.CreateGameObject("t").transform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalRotation(math::Euler({0, 30, 0}));
    t.SetLocalScale({2, 2, 2});
    auto version = t.changeVersion();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({2, 2, 2});
    // Without a parent the world position is the local one, so writing it back gives the same
    // bits.
    t.SetPosition(t.position());
    EXPECT_EQ(t.changeVersion(), version);
    // There is no tolerance: a change of 0.0001 in one component is enough to raise the version.
    t.SetLocalScale({2, 2, 2.0001f});
    EXPECT_GT(t.changeVersion(), version);
    t.SetLocalPosition({0, 0, 0});
    // Read again after the position is set to zero, since that is a change in itself and would
    // hide whether the negative zero counts.
    version = t.changeVersion();
    t.SetLocalPosition({-0.0f, 0, 0});
    EXPECT_GT(t.changeVersion(), version) << "a negative zero is a different value to the bit";
}

// Setting both at once is setting one after the other, to the bit, under a turned, scaled and
// moved parent; and the same pose set again leaves the version where it was.
TEST(TransformTest, SetPositionAndRotationIsSetPositionThenSetRotation) {
    World world;
    auto& parent = world.CreateGameObject("p").transform();
    parent.SetPosition({1, -2, 5});
    parent.SetEulerAngles({10, 35, -5});
    parent.SetLocalScale({2, 0.5f, 1.5f});
    auto& both = world.CreateGameObject("both", &parent).transform();
    auto& apart = world.CreateGameObject("apart", &parent).transform();
    const vec3 p(3, 4, -7);
    const quat q = math::Euler({20, -60, 15});
    // Both children share a parent and start alike, so the same world pose must give the same
    // local bits whichever way it is set.
    both.SetPositionAndRotation(p, q);
    apart.SetPosition(p);
    apart.SetRotation(q);
    const vec3 bp = both.localPosition(), ap = apart.localPosition();
    const quat bq = both.localRotation(), aq = apart.localRotation();
    EXPECT_EQ(std::memcmp(&bp, &ap, sizeof bp), 0) << glm::to_string(bp) << " vs " << glm::to_string(ap);
    EXPECT_EQ(std::memcmp(&bq, &aq, sizeof bq), 0);
    const auto version = both.changeVersion();
    both.SetPositionAndRotation(p, q);
    EXPECT_EQ(both.changeVersion(), version);
    // The position is the same as before, so one degree of rotation alone has to move the version.
    both.SetPositionAndRotation(p, math::Euler({20, -61, 15}));
    EXPECT_GT(both.changeVersion(), version);
}

// Has no behaviour of its own; it only gives AddComponent something to add.
class Mark : public Component {};

// Each change of shape deep in a subtree must reach the top, and movement alone must not.
TEST(TransformTest, StructureVersionMovesWhenTheSubtreeChangesShape) {
    struct Case {
        const char* change;
        // Whether the change must be seen in the structure version of top, two levels above the
        // leaf.
        bool moves;
        std::function<void(World&, GameObject& leaf, GameObject& outside)> apply;
    };
    const Case cases[] = {
        {"a child comes", true, [](World& w, GameObject& leaf, GameObject&) { w.CreateGameObject("n", &leaf.transform()); }},
        {"a child moves in", true, [](World&, GameObject& leaf, GameObject& o) { o.transform().SetParent(&leaf.transform()); }},
        {"a child leaves", true, [](World&, GameObject& leaf, GameObject&) { leaf.transform().SetParent(nullptr); }},
        {"a child is destroyed", true, [](World& w, GameObject& leaf, GameObject&) { w.Destroy(leaf); w.Frame(0.01f); }},
        {"order changes", true, [](World&, GameObject& leaf, GameObject&) { leaf.transform().SetAsFirstSibling(); }},
        {"a tag changes", true, [](World&, GameObject& leaf, GameObject&) { leaf.SetTag("Coin"); }},
        {"a component comes", true, [](World&, GameObject& leaf, GameObject&) { leaf.AddComponent<Mark>(); }},
        {"the same tag again", false, [](World&, GameObject& leaf, GameObject&) { leaf.SetTag("Untagged"); }},
        {"it moves", false, [](World&, GameObject& leaf, GameObject&) { leaf.transform().Translate({1, 0, 0}); }},
        {"it is hidden", false, [](World&, GameObject& leaf, GameObject&) { leaf.SetActive(false); }},
        {"something outside changes", false, [](World& w, GameObject&, GameObject& o) { w.CreateGameObject("n", &o.transform()); }},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case: top holds middle, which holds sibling and then leaf. As leaf
        // comes second, making it the first sibling really changes the order. The outside object
        // is not below top, so giving it a child must go unnoticed there.
        World world;
        auto& top = world.CreateGameObject("top").transform();
        auto& middle = world.CreateGameObject("middle", &top);
        world.CreateGameObject("sibling", &middle.transform());
        auto& leaf = world.CreateGameObject("leaf", &middle.transform());
        auto& outside = world.CreateGameObject("outside");
        // Taken once the tree stands, because building it changes its shape as well.
        const auto before = top.structureVersion();
        c.apply(world, leaf, outside);
        EXPECT_EQ(top.structureVersion() != before, c.moves) << c.change;
    }
}

}  // namespace
