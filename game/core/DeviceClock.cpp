/*
 * Answers with the current world's fixed time if one is set, otherwise with the system clock cut
 * to whole Ticks. Reading and releasing work without a world, but fixing the time needs one.
 */
#include "game/core/DeviceClock.h"

#include "engine/core/World.h"
#include "game/core/DeviceClockOverride.h"

namespace Game {

namespace {
const DeviceClockOverride* Override() {
    return engine::World::Exists() ? engine::World::Current().FindSystem<DeviceClockOverride>() : nullptr;
}
}  // namespace

DateTime DeviceClock::Now() {
    if (const DeviceClockOverride* o = Override(); o && o->fixed) return *o->fixed;
    return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
}

void DeviceClock::SetFixed(DateTime t) { engine::World::Current().GetSystem<DeviceClockOverride>().fixed = t; }

void DeviceClock::Release() {
    if (engine::World::Exists()) engine::World::Current().GetSystem<DeviceClockOverride>().fixed.reset();
}

}  // namespace Game
