// Scale effects for the eye (punches, shakes) against trigger contacts: a volume just inside
// another must not leave and re-enter it as the picture swings, while real scale changes still
// move it.

#include <functional>
#include <string>

#include "PhysicsTestSupport.h"
#include "engine/tween/Tween.h"

namespace physics_test {
namespace {

// The mover's near face is 0.05 inside the gate's far face: shrinking it below 0.9 of its size
// takes it out. Effects last 0.5 s, so their ten swings never fall on whole physics steps.
constexpr float kMoverZ = 0.95f;

struct ScaleCase {
    const char* name;
    // Starts the scale change on the mover's object (`self`) or on the parent it rides on.
    std::function<void(Transform& self, Transform& parent)> start;
    Log expected;
};

class VisualScaleTest : public PhysicsFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(VisualScaleTest, ContactsFollowOnlyRealScaleChanges) {
    AddBox(world, "gate", vec3(0), true, Body::None, vec3(2, 2, 1));
    GameObject& parent = world.CreateGameObject("parent");
    parent.transform().SetPosition({0, 0, kMoverZ});
    BoxCollider& mover = AddBox(world, "mover", vec3(0), true, Body::Kinematic);
    mover.transform().SetParent(&parent.transform(), false);
    StepFrames();
    ASSERT_EQ(TakeLog(), (Log{"gate enter mover", "mover enter gate"}));

    GetParam().start(mover.transform(), parent.transform());
    StepFrames(60);
    EXPECT_EQ(TakeLog(), GetParam().expected);
}

const Log kNothing{};
const Log kLeaves{"gate exit mover", "mover exit gate"};

INSTANTIATE_TEST_SUITE_P(
    Cases, VisualScaleTest,
    ::testing::Values(
        ScaleCase{"PunchOfItsOwnScale",
                  [](Transform& self, Transform&) { Tween::PunchScale(self, vec3(0.6f), 0.5f); }, kNothing},
        ScaleCase{"PunchOfItsParentsScale",
                  [](Transform&, Transform& parent) { Tween::PunchScale(parent, vec3(0.6f), 0.5f); }, kNothing},
        ScaleCase{"ShakeOfItsScale",
                  [](Transform& self, Transform&) { Tween::ShakeScale(self, 0.5f, 0.8f); }, kNothing},
        ScaleCase{"PunchesOneAfterAnother",
                  [](Transform& self, Transform&) {
                      Tween::PunchScale(self, vec3(0.6f), 0.5f);
                      Tween::PunchScale(self, vec3(0.7f), 0.45f).SetDelay(0.1f);
                  },
                  kNothing},
        ScaleCase{"PlainScaleTween", [](Transform& self, Transform&) { Tween::Scale(self, 0.5f, 0.2f); }, kLeaves},
        ScaleCase{"PunchKilledWhileShrunk",
                  [](Transform& self, Transform&) {
                      // Left at the shrunk scale, the object really is smaller now.
                      Tween::PunchScale(self, vec3(-0.6f), 0.5f).OnUpdate([&self] {
                          if (self.localScale().x < 0.85f) Tween::Kill(self);
                      });
                  },
                  kLeaves}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
