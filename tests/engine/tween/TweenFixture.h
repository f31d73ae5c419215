/*
 * Base for the tween tests: it owns a world, makes objects in it, runs whole frames and counts the
 * tweens still active, so that a test can tell when none are left behind.
 */
#pragma once
// A fresh world stepped in quarter seconds, which float time adds up exactly.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

class TweenFixture : public ::testing::Test {
public:
    static constexpr float kFrame = 0.25f;

protected:
    TweenFixture() { world.frameTime = kFrame; }

    engine::Transform& Make(const char* name = "target", engine::Transform* parent = nullptr) {
        return world.CreateGameObject(name, parent).transform();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    std::size_t ActiveTweens() { return world.GetSystem<engine::TweenManager>().ActiveCount(); }

    engine::World world;
};
