#pragma once
// The current world's haptics: the global on/off switch, what has been played (for tests and the
// developer overlay) and the hook through which the front end makes the device feel it.

#include <cstdint>
#include <functional>

#include "engine/core/RingBuffer.h"
#include "engine/core/System.h"

namespace engine {

enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

// The pattern's name as written in logs and the overlay ("MediumImpact").
const char* ToString(HapticPattern pattern);

struct HapticEvent {
    HapticPattern pattern;
    double time;         // unscaled seconds since the world started
    std::int64_t frame;  // the frame it was played in
};

class HapticsState : public System {
public:
    static constexpr std::size_t kKeptEvents = 1024;

    explicit HapticsState(World& world);

    // Plays the pattern: recorded and passed to the backend, unless haptics are switched off.
    void Play(HapticPattern pattern);

    // The global switch; while it is off nothing is played or recorded.
    bool enabled = true;
    // Called for each pattern played; the front end sets it, headless runs leave it empty.
    std::function<void(HapticPattern)> backend;

    // The most recent patterns played, oldest first (at most kKeptEvents).
    const RingBuffer<HapticEvent>& played() const { return played_; }
    // How many patterns have been played in all.
    std::int64_t playedCount() const { return playedCount_; }
    void ClearPlayed();

private:
    RingBuffer<HapticEvent> played_;
    std::int64_t playedCount_ = 0;
};

}  // namespace engine
