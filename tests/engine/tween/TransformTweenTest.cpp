/*
 * Checks tweens of a Transform's position, scale and rotation against values worked out by hand. A
 * test starts tweens on an object, runs the world forward and reads the Transform back partway and
 * at the end. Apart from the test of the default curve, easing is set to linear where a middle
 * value is compared, since another curve would shift it. Ends of position and scale tweens are
 * compared exactly, because a tween must land on its target and not merely near it.
 */
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;

namespace {

using TransformTweenTest = TweenFixture;

void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions the dot is the cosine of half the angle between them, so 1e-5 lets
// about half a degree through.
void ExpectSameRotation(quat actual, quat expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f) << "rotations differ";
}

struct MoveCase {
    std::string name;
    std::function<TweenHandle(Transform&)> start;  // over 1 s
    std::function<vec3(const Transform&)> read;
    vec3 middle;
    vec3 end;
};

// Each case gets a World of its own, hence TEST and not the fixture. World-space cases start from
// parent plus local, (12, 4, 6), so Move to (16, 0, -6) is at (14, 2, 0) halfway, and MoveX leaves
// y and z at 4 and 6.
TEST(TransformTweenTable, MovesAndScalesPassTheirMiddleAndLandExactlyOnTheEnd) {
    constexpr float kFrame = TweenFixture::kFrame;
    // The object starts at local (2, 4, 6), scale (1, 2, 3), under a parent at (10, 0, 0).
    const std::vector<MoveCase> cases = {
        {"Move", [](Transform& t) { return Tween::Move(t, {16, 0, -6}, 1); },
         [](const Transform& t) { return t.position(); }, {14, 2, 0}, {16, 0, -6}},
        {"MoveLocal", [](Transform& t) { return Tween::MoveLocal(t, {4, 0, 2}, 1); },
         [](const Transform& t) { return t.localPosition(); }, {3, 2, 4}, {4, 0, 2}},
        {"MoveX", [](Transform& t) { return Tween::MoveX(t, 20, 1); },
         [](const Transform& t) { return t.position(); }, {16, 4, 6}, {20, 4, 6}},
        {"MoveY", [](Transform& t) { return Tween::MoveY(t, 8, 1); },
         [](const Transform& t) { return t.position(); }, {12, 6, 6}, {12, 8, 6}},
        {"MoveZ", [](Transform& t) { return Tween::MoveZ(t, -2, 1); },
         [](const Transform& t) { return t.position(); }, {12, 4, 2}, {12, 4, -2}},
        {"LocalMoveX", [](Transform& t) { return Tween::LocalMoveX(t, -2, 1); },
         [](const Transform& t) { return t.localPosition(); }, {0, 4, 6}, {-2, 4, 6}},
        {"LocalMoveY", [](Transform& t) { return Tween::LocalMoveY(t, 0, 1); },
         [](const Transform& t) { return t.localPosition(); }, {2, 2, 6}, {2, 0, 6}},
        {"LocalMoveZ", [](Transform& t) { return Tween::LocalMoveZ(t, 10, 1); },
         [](const Transform& t) { return t.localPosition(); }, {2, 4, 8}, {2, 4, 10}},
        {"Scale", [](Transform& t) { return Tween::Scale(t, vec3(3, 0, 5), 1); },
         [](const Transform& t) { return t.localScale(); }, {2, 1, 4}, {3, 0, 5}},
        {"ScaleUniform", [](Transform& t) { return Tween::Scale(t, 5.0f, 1); },
         [](const Transform& t) { return t.localScale(); }, {3, 3.5f, 4}, {5, 5, 5}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.frameTime = kFrame;
        Transform& parent = w.CreateGameObject("parent").transform();
        parent.SetPosition({10, 0, 0});
        Transform& t = w.CreateGameObject("obj", &parent).transform();
        t.SetLocalPosition({2, 4, 6});
        t.SetLocalScale({1, 2, 3});
        TweenHandle h = c.start(t).SetEase(Ease::Linear);
        w.Step(0.5f);
        ExpectNear(c.read(t), c.middle);
        w.Step(0.5f);
        EXPECT_EQ(c.read(t), c.end);
        EXPECT_FALSE(h.IsActive());
        EXPECT_FALSE(Tween::IsTweening(t));
    }
}

// MoveZ is done after 0.5 s while MoveX is halfway, which gives (2, 0, -8). A one-axis move must
// write that axis alone, or it would undo the progress of the other.
TEST_F(TransformTweenTest, AxisMovesOfOneObjectRunSideBySide) {
    Transform& t = Make();
    Tween::MoveX(t, 4, 1).SetEase(Ease::Linear);
    Tween::MoveZ(t, -8, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(t.position(), vec3(2, 0, -8));
    Frames(2);
    EXPECT_EQ(t.position(), vec3(4, 0, -8));
}

// Halfway, the curve gives 1 - (1 - 0.5)^2 = 0.75, where a linear tween would be at 0.5.
TEST_F(TransformTweenTest, TheDefaultEaseIsOutQuad) {
    Transform& t = Make();
    Tween::MoveX(t, 1, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(t.position().x, 0.75f);
}

TEST_F(TransformTweenTest, RotationsTakeTheShortWayAndLandOnTheTarget) {
    Transform& parent = Make("parent");
    parent.SetRotation(math::Euler(0, 90, 0));
    Transform& t = Make("obj", &parent);

    // The parent's turn puts the child at 90 in world space, so halfway to 170 is 130.
    Tween::Rotate(t, vec3(0, 170, 0), 1).SetEase(Ease::Linear);
    Frames(2);
    ExpectSameRotation(t.rotation(), math::Euler(0, 130, 0));
    Frames(2);
    ExpectSameRotation(t.rotation(), math::Euler(0, 170, 0));

    // From 170 to -170 is 20 degrees across 180, not 340 back through 0.
    Tween::LocalRotate(t, vec3(0, -170 - 90, 0), 1).SetEase(Ease::Linear);
    // The local goal of -260 under a parent at 90 is -170 in world space.
    Frames(2);
    ExpectSameRotation(t.rotation(), math::Euler(0, 180, 0));
    Frames(2);
    ExpectSameRotation(t.rotation(), math::Euler(0, -170, 0));

    quat goal = math::Euler(30, 20, 10);
    Tween::Rotate(t, goal, 0.5f);
    Frames(2);
    ExpectSameRotation(t.rotation(), goal);
}

// A turn of 360 ends on the orientation it began with, so blending the two end orientations would
// show no motion. The angle itself has to be scaled: 180 after half the time, 270 after three
// quarters.
TEST_F(TransformTweenTest, ARelativeRotationTurnsWholeTurns) {
    Transform& t = Make();
    Tween::LocalRotate(t, vec3(0, 360, 0), 1).SetRelative().SetEase(Ease::Linear);
    Frames(2);
    ExpectSameRotation(t.localRotation(), math::Euler(0, 180, 0));
    Frames(1);
    ExpectSameRotation(t.localRotation(), math::Euler(0, 270, 0));
    Frames(1);
    ExpectSameRotation(t.localRotation(), math::kIdentity);
}

TEST_F(TransformTweenTest, StartValuesAreReadWhenATweenStartsSoQueuedTweensCompose) {
    Transform& t = Make();
    Tween::MoveX(t, 2, 0.5f).SetRelative();
    Tween::MoveX(t, 3, 0.5f).SetRelative().SetDelay(0.5f);
    Frames(4);
    EXPECT_EQ(t.position().x, 5) << "the second starts where the first ended";

    // The delay lasts three frames. Two pass before the jump to 10, then one more and two of
    // movement, so the start is read as 10 and the end is 13.
    Tween::MoveX(t, 3, 0.5f).SetRelative().SetDelay(0.75f);
    Frames(2);
    t.SetPosition({10, 0, 0});  // game code moves it before the delay is over
    Frames(3);
    EXPECT_EQ(t.position().x, 13);
}

TEST_F(TransformTweenTest, FromJumpsToTheGivenValueAndPlaysBackToTheCurrentOne) {
    Transform& t = Make();
    t.SetLocalScale({2, 2, 2});
    Tween::Scale(t, vec3(0.3f, 0.3f, 0), 1).From().SetEase(Ease::Linear).SetDelay(0.5f);
    EXPECT_EQ(t.localScale(), vec3(0.3f, 0.3f, 0)) << "at once, not after the delay";
    Frames(2);
    EXPECT_EQ(t.localScale(), vec3(0.3f, 0.3f, 0));
    Frames(2);
    // Halfway from 0.3 back to 2 is 1.15, and from 0 to 2 it is 1.
    ExpectNear(t.localScale(), {1.15f, 1.15f, 1});
    Frames(2);
    EXPECT_EQ(t.localScale(), vec3(2, 2, 2));
}

TEST_F(TransformTweenTest, FrameOrderTweensMoveAfterUpdateAndBeforeLateUpdate) {
    struct Watcher : Component {
        std::vector<float> seenInUpdate, seenInLateUpdate;
        void Update() override { seenInUpdate.push_back(transform().position().x); }
        void LateUpdate() override { seenInLateUpdate.push_back(transform().position().x); }
    };
    Transform& t = Make();
    auto& watcher = t.gameObject().AddComponent<Watcher>();
    Tween::MoveX(t, 1, 1).SetEase(Ease::Linear);
    Frames(2);
    // Update sees the position the previous frame left; LateUpdate sees the one this frame's tween
    // step has just written.
    EXPECT_EQ(watcher.seenInUpdate, (std::vector<float>{0, 0.25f}));
    EXPECT_EQ(watcher.seenInLateUpdate, (std::vector<float>{0.25f, 0.5f}));
}

}  // namespace
