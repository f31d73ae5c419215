#pragma once
// The device's wall clock in UTC. Tests fix it or move it so calendars can be checked without
// waiting; the game itself only reads it.

#include <optional>

#include "game/core/RoundTripTime.h"

namespace Game {

class DeviceClock {
public:
    // The current UTC time: the fixed time when one is set, else the system clock.
    static DateTime Now();
    // Makes Now() return `t` until it is moved or reset.
    static void SetFixed(DateTime t) { fixed_ = t; }
    // Moves a fixed clock by `by` (the system clock cannot be moved: fixes it first).
    static void Advance(Ticks by) { fixed_ = Now() + by; }
    // Back to the system clock.
    static void ResetStatics() { fixed_.reset(); }

private:
    static inline std::optional<DateTime> fixed_;
};

}  // namespace Game
