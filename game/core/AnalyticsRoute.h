#pragma once
// The analytics sink the current world reports to: a fresh world reports nowhere until the program
// (or a test) installs one. The sink is not owned and outlives the world.

#include "engine/core/System.h"

namespace services {
class AnalyticsSink;
}

namespace Game {

class AnalyticsRoute : public engine::System {
public:
    explicit AnalyticsRoute(engine::World& world) : System(world, engine::system_order::kPlatform) {}

    services::AnalyticsSink* sink = nullptr;
};

}  // namespace Game
