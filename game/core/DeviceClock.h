#pragma once
// The device's wall clock in UTC. Tests fix it or move it (for the current world, in its
// DeviceClockOverride) so calendars can be checked without waiting; the game itself only reads it.

#include "game/core/RoundTripTime.h"

namespace Game {

class DeviceClock {
public:
    // The current UTC time: the current world's fixed time when one is set, else the system clock.
    static DateTime Now();
    // Makes Now() return `t` in the current world until it is moved or released.
    static void SetFixed(DateTime t);
    // Moves a fixed clock by `by` (the system clock cannot be moved: fixes it first).
    static void Advance(Ticks by) { SetFixed(Now() + by); }
    // Back to the system clock.
    static void Release();
};

}  // namespace Game
