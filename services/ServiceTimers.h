#pragma once
// Delayed work of the simulated services, on the main thread: each frame, after the main-thread
// queues have drained, everything due by then runs in the order it fell due. Time is the world's
// unscaled time, so a paused game does not stop an ad that is being watched. Work of an owner
// that is gone by then is dropped.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/System.h"

namespace services {

class ServiceTimers : public engine::System {
public:
    static constexpr int kOrder = engine::system_order::kInput + 6;

    explicit ServiceTimers(engine::World& world) : engine::System(world, kOrder) {}

    // Runs `work` at the first frame `seconds` or more from now (never inside this call), unless
    // `owner` has expired by then.
    void After(double seconds, std::weak_ptr<const void> owner, std::function<void()> work);
    // Unscaled seconds since the world began.
    double now() const;
    std::size_t pending() const { return entries_.size(); }

    void BeginFrame() override;

private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::weak_ptr<const void> owner;
        std::function<void()> work;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace services
