#include "game/core/DeviceClock.h"

namespace Game {

DateTime DeviceClock::Now() {
    if (fixed_) return *fixed_;
    return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
}

}  // namespace Game
