#pragma once
// A fresh world stepped at 0.02 s a frame (so 0.1 s is exactly five frames), with the pool's
// shared instance and the console log cleared around each test. The spinners, swinging pickups
// and the pop-up pool are tried here with settings of each test's own, on bare objects: the
// level's props come with content's settings only, and the pool's cases need several pools.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/chain/ObjectPool.h"

namespace chain_test {

using namespace engine;

class PropsTest : public ::testing::Test {
protected:
    PropsTest() {
        Game::ObjectPool::ResetStatics();
        Debug::Clear();
        world.frameTime = kFrame;
    }
    ~PropsTest() override { Game::ObjectPool::ResetStatics(); }

    // Steps whole frames until `seconds` of game time have passed since the world began.
    void StepTo(float seconds) {
        while (world.time().timeAsDouble() + 1e-6 < seconds) world.Frame(kFrame);
    }
    double now() const { return world.time().timeAsDouble(); }

    static constexpr float kFrame = 0.02f;
    World world;
};

// True when the two rotations turn every vector the same way (q and -q included).
inline bool SameRotation(const quat& a, const quat& b, float tolerance = 1e-5f) {
    return std::abs(glm::dot(a, b)) > 1 - tolerance;
}

}  // namespace chain_test
