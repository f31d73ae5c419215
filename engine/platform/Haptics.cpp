/*
 * Forwards static haptics calls to the HapticsState of whichever world is current at that moment,
 * keeping nothing itself.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/World.h"

namespace engine {

HapticsState& Haptics::state() { return World::Current().GetSystem<HapticsState>(); }
void Haptics::Play(HapticPattern pattern) { state().Play(pattern); }
bool Haptics::HapticsEnabled() { return state().enabled; }
void Haptics::SetHapticsEnabled(bool on) { state().enabled = on; }

}  // namespace engine
