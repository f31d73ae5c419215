#pragma once
// The time a test has fixed the current world's device clock at; a fresh world reads the system
// clock.

#include <optional>

#include "engine/core/System.h"
#include "game/core/RoundTripTime.h"

namespace Game {

class DeviceClockOverride : public engine::System {
public:
    explicit DeviceClockOverride(engine::World& world) : System(world, engine::system_order::kPlatform) {}

    std::optional<DateTime> fixed;
};

}  // namespace Game
