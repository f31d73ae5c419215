/*
 * Forwards to the AudioMixer of the current world, so volume and pause live there and belong to
 * that world, with no state held here.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace engine {

float AudioListener::volume() { return World::Current().GetSystem<AudioMixer>().masterVolume(); }
void AudioListener::SetVolume(float volume) {
    World::Current().GetSystem<AudioMixer>().SetMasterVolume(volume);
}
bool AudioListener::pause() { return World::Current().GetSystem<AudioMixer>().paused(); }
void AudioListener::SetPause(bool paused) { World::Current().GetSystem<AudioMixer>().SetPaused(paused); }

}  // namespace engine
