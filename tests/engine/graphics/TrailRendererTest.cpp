/*
 * Drives an object along the track and checks the trail of points it leaves: their age, order and
 * number. Runner moves the object each frame, and the trail drops points as they pass its `time`.
 * Points run from oldest to newest, so age is read at the front and the object's own place at the
 * back.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/graphics/TrailRenderer.h"

using namespace engine;

namespace {

// Moves its object along +z at a steady speed, the way the hand runs down the track.
class Runner : public Component {
public:
    float speed = 6.0f;
    // Scaling by the frame time keeps the speed the same whatever the frame length.
    void Update() override { transform().Translate({0, 0, speed * world().time().deltaTime()}); }
};

class TrailRendererTest : public ::testing::Test {
protected:
    // `hand` is made from `world`, so `world` must stay declared before it: members are set up in
    // the order of their declaration.
    TrailRendererTest() : hand(world.CreateGameObject("HandBack")) {
        runner = &hand.AddComponent<Runner>();
        trail = &hand.AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.05f;
    }
    World world;
    GameObject& hand;
    Runner* runner;
    TrailRenderer* trail;
};

TEST_F(TrailRendererTest, KeepsOnlyPointsYoungerThanItsTime) {
    world.Step(2.0f);
    double now = world.time().timeAsDouble();
    ASSERT_FALSE(trail->points().empty());
    EXPECT_LE(now - trail->points().front().time, 0.5 + 1e-6);
    // At 60 frames a second the hand covers 6 / 60 = 0.1 a frame, more than minVertexDistance, so
    // every frame adds a point. Half a second has 30 gaps and so 31 points.
    EXPECT_NEAR(trail->positionCount(), 31, 1) << "one point a frame over half a second";
    EXPECT_NEAR(trail->points().back().position.z, hand.transform().position().z, 1e-5f)
        << "newest at the hand";
    EXPECT_NEAR(trail->AgeFraction(trail->points().front()), 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(trail->AgeFraction(trail->points().back()), 0.0f);
    for (std::size_t i = 1; i < trail->points().size(); ++i)
        ASSERT_LT(trail->points()[i - 1].position.z, trail->points()[i].position.z) << "oldest first";
}

TEST_F(TrailRendererTest, ShrinksAwayWhenTheObjectStopsOrStopsEmitting) {
    world.Step(1.0f);
    runner->speed = 0;
    world.Step(0.3f);
    EXPECT_GT(trail->positionCount(), 1);
    // Now 0.6 s have passed since the hand stopped, more than the trail's 0.5, so the recorded
    // points are gone. One is left at the hand while emitting is on.
    world.Step(0.3f);
    EXPECT_EQ(trail->positionCount(), 1) << "a standing object records no new points";

    runner->speed = 6;
    trail->emitting = false;
    world.Step(0.6f);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, StartsAfreshWhenReactivatedOrCleared) {
    world.Step(0.5f);
    hand.SetActive(false);
    // Moved while inactive; keeping the old points would draw a line across the whole jump.
    hand.transform().SetPosition({5, 0, 100});
    hand.SetActive(true);
    EXPECT_EQ(trail->positionCount(), 0) << "no streak from where the hand was";
    world.Step(0.2f);
    EXPECT_GT(trail->points().front().position.z, 100);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
