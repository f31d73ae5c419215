#pragma once
// A sound player on an object: one clip of its own (Play, with loop) plus any number of one-shot
// clips over it (PlayOneShot). Volume 0 to 1; pitch scales the playback speed, so a clip at pitch
// 2 ends in half its length. Only a running source plays: on an inactive object or disabled,
// Play and PlayOneShot warn and do nothing, and disabling a playing source stops it.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioMixer;

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr c) : clip(std::move(c)) {}

    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;  // plays on, silently
    // Plays the clip each time the source starts running.
    bool playOnAwake = true;

    // Plays `clip` from its start, replacing what it was playing (one-shots go on).
    void Play();
    // Plays `oneShotClip` once over anything else, at volume x volumeScale.
    void PlayOneShot(AudioClipPtr oneShotClip, float volumeScale = 1.0f);
    // Stops the clip and the one-shots.
    void Stop();
    // Holds the clip and one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Something of this source plays and is not paused.
    bool isPlaying() const;
    // Seconds into the clip; 0 when it is not playing. SetTime jumps within a playing clip.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioMixer* Mixer() const;
    bool CanPlay(const char* operation) const;
};

}  // namespace engine
