#pragma once
// The engine system that drains the services' main-thread queues at the start of every frame,
// after input and before Start and Update, so a service event reaches the game like input does.

#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "services/MainThreadQueue.h"

namespace services {

class MainThreadPump : public engine::System {
public:
    static constexpr int kOrder = engine::system_order::kInput + 5;

    explicit MainThreadPump(engine::World& world) : engine::System(world, kOrder) {}

    // Drains `queue` every frame from now on (attaching the same queue twice has no effect).
    void Attach(std::shared_ptr<MainThreadQueue> queue);
    void BeginFrame() override;

private:
    std::vector<std::shared_ptr<MainThreadQueue>> queues_;
};

}  // namespace services
