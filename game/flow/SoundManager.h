#pragma once
// Plays the sound effects (one source: a new effect replaces the one playing) and the music for
// every scene. Effects play only while the sound setting is on, music only while music is on.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace Game {

class SoundManager : public engine::Component {
public:
    // The shared player; empty until the first one wakes.
    static inline engine::Ref<SoundManager> Instance;

    engine::Ref<engine::AudioSource> EffectsSource;
    engine::Ref<engine::AudioSource> MusicSource;

    // Becomes the shared player, or removes its own object if there already is one; kept across loads.
    void Awake() override;
    // Plays `clip` from its start on the effects source, if sound is on.
    void Play(const engine::AudioClipPtr& clip);
    // Puts `clip` on the music source and plays it, if music is on.
    void PlayMusic(const engine::AudioClipPtr& clip);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();

    // Plays `clip` through the shared player, if there is one.
    static void PlayEffect(const engine::AudioClipPtr& clip);
    static void ResetStatics() { Instance.reset(); }
};

}  // namespace Game
