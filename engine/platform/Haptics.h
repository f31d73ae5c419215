#pragma once
// Haptics for game code, on the current world: Haptics::Play(HapticPattern::MediumImpact).

#include "engine/platform/HapticsState.h"

namespace engine {

struct Haptics {
    // Plays the pattern; silent while haptics are switched off.
    static void Play(HapticPattern pattern);
    // The global on/off switch (the player's haptics setting).
    static bool HapticsEnabled();
    static void SetHapticsEnabled(bool on);
    // The current world's haptics state (record, backend hook).
    static HapticsState& state();
};

}  // namespace engine
