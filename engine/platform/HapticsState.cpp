/*
 * Records and forwards haptic patterns: one switch gates the log, the running count and the
 * backend call together.
 */
#include "engine/platform/HapticsState.h"

#include "engine/core/World.h"

namespace engine {

const char* ToString(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection: return "Selection";
        case HapticPattern::Success: return "Success";
        case HapticPattern::Warning: return "Warning";
        case HapticPattern::Failure: return "Failure";
        case HapticPattern::LightImpact: return "LightImpact";
        case HapticPattern::MediumImpact: return "MediumImpact";
        case HapticPattern::HeavyImpact: return "HeavyImpact";
        case HapticPattern::RigidImpact: return "RigidImpact";
        case HapticPattern::SoftImpact: return "SoftImpact";
    }
    return "Unknown";
}

// The kept patterns' room is taken up front, so a pattern played mid-run never grows it.
HapticsState::HapticsState(World& world) : System(world, system_order::kPlatform) {
    // The extra slot is for Play, which appends before it drops the oldest, so 1024 kept events
    // briefly become 1025.
    played_.reserve(kKeptEvents + 1);
}

void HapticsState::Play(HapticPattern pattern) {
    if (!enabled) return;
    played_.push_back({pattern, world().time().unscaledTimeAsDouble(), world().time().frameCount()});
    if (played_.size() > kKeptEvents) played_.pop_front();
    ++playedCount_;
    // The backend runs last, so it already sees this pattern in played() and playedCount(); left
    // empty, the pattern is still recorded.
    if (backend) backend(pattern);
}

void HapticsState::ClearPlayed() {
    played_.clear();
    playedCount_ = 0;
}

}  // namespace engine
