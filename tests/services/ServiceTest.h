#pragma once
// A fresh world whose frames drain one main-thread queue, as the app wires its services.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "services/MainThreadPump.h"
#include "services/MainThreadQueue.h"

namespace services_test {

class ServiceTest : public ::testing::Test {
protected:
    ServiceTest() { world.GetSystem<services::MainThreadPump>().Attach(queue); }
    void Frame() { world.Frame(world.frameTime); }

    engine::World world;
    std::shared_ptr<services::MainThreadQueue> queue = std::make_shared<services::MainThreadQueue>();
};

}  // namespace services_test
