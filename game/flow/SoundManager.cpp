/*
 * Routes clips to one source for effects and one for music, through a shared player that outlives
 * scene loads. The settings gate only the start of a clip: stopping, pausing and resuming music
 * ignore them.
 */
#include "game/flow/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/core/GameConstants.h"

namespace Game {

void SoundManager::Awake() {
    // The first player to wake keeps the role; a later one destroys its own object.
    if (!Instance)
        Instance = this;
    else if (Instance.get() != this)
        world().Destroy(gameObject());
    world().DontDestroyOnLoad(gameObject());
}

void SoundManager::Play(const engine::AudioClipPtr& clip) {
    if (!GameConstants::Sound || !EffectsSource) return;
    EffectsSource->clip = clip;
    EffectsSource->Play();
}

void SoundManager::PlayMusic(const engine::AudioClipPtr& clip) {
    if (!GameConstants::Music || !MusicSource) return;
    MusicSource->clip = clip;
    MusicSource->Play();
}

void SoundManager::StopMusic() {
    if (MusicSource) MusicSource->Stop();
}

void SoundManager::PauseMusic() {
    if (MusicSource) MusicSource->Pause();
}

void SoundManager::ResumeMusic() {
    if (MusicSource) MusicSource->UnPause();
}

void SoundManager::PlayEffect(const engine::AudioClipPtr& clip) {
    // With no player awake yet, the effect is silently dropped.
    if (Instance) Instance->Play(clip);
}

}  // namespace Game
