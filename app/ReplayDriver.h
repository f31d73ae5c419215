#pragma once
// Plays a replay script into a world as a player would: pointer and keys through the input
// system, button presses through the UI, quit through the application.

#include <cstddef>
#include <vector>

#include "app/ReplayScript.h"

namespace engine {
class World;
}

namespace app {

class ReplayDriver {
public:
    explicit ReplayDriver(std::vector<ReplayEvent> events) : events_(std::move(events)) {}

    // Applies, in file order, every event due by the frame about to run, the one whose
    // unscaled time will be `frameTime`.
    void BeforeFrame(engine::World& world, double frameTime);
    bool finished() const { return next_ == events_.size(); }
    // The time of the script's last event; 0 for an empty script.
    double lastEventTime() const { return events_.empty() ? 0 : events_.back().time; }

private:
    void Apply(engine::World& world, const ReplayEvent& e);

    std::vector<ReplayEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace app
