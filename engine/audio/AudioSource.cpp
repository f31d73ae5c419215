/*
 * Puts checks in front of the mixer, which holds the playback state. Play and PlayOneShot refuse a
 * source that is not running or a missing clip, then hand over to the world's AudioMixer. The
 * other calls skip the running check, so OnDisable can stop voices whatever the source's state;
 * when the world has no mixer they do nothing, or report false or 0.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

AudioMixer* AudioSource::Mixer() const { return world().FindSystem<AudioMixer>(); }

bool AudioSource::CanPlay(const char* operation) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("AudioSource.") + operation + ": can not play a disabled audio source ('" +
                      gameObject().name() + "')");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip) {
        Debug::LogWarning("AudioSource.Play: '" + gameObject().name() + "' has no clip");
        return;
    }
    world().GetSystem<AudioMixer>().Play(*this);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShotClip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShotClip) {
        Debug::LogError("AudioSource.PlayOneShot: '" + gameObject().name() + "' was given no clip");
        return;
    }
    world().GetSystem<AudioMixer>().PlayOneShot(*this, std::move(oneShotClip), volumeScale);
}

void AudioSource::Stop() {
    if (AudioMixer* m = Mixer()) m->Stop(*this);
}

void AudioSource::Pause() {
    if (AudioMixer* m = Mixer()) m->Pause(*this);
}

void AudioSource::UnPause() {
    if (AudioMixer* m = Mixer()) m->UnPause(*this);
}

bool AudioSource::isPlaying() const {
    AudioMixer* m = Mixer();
    return m && m->IsPlaying(*this);
}

float AudioSource::time() const {
    AudioMixer* m = Mixer();
    return m ? float(m->Position(*this)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (AudioMixer* m = Mixer()) m->Seek(*this, seconds);
}

void AudioSource::OnEnable() {
    // The clip test avoids the warning Play would log for a source used just for one-shots.
    if (playOnAwake && clip) Play();
}

// Voices are removed, not paused, so a source enabled again with playOnAwake starts its clip from
// the beginning.
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
