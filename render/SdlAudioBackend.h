#pragma once
// The engine's sound on SDL2_mixer: each voice of the mixer plays on a mixer channel. Without a
// sound device the dummy driver is used, so sound still runs (unheard) in real time.

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace render {

// No audio output could be opened, not even the dummy one.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SdlAudioBackend : public engine::AudioBackend {
public:
    // Opens the audio device (or the dummy driver); throws AudioError when neither opens.
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Submit(const engine::AudioEvent& event) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

    // The SDL audio driver in use: "pulseaudio", "alsa", "dummy"...
    std::string driver() const;
    // Voices playing on a channel now.
    int activeVoices() const { return int(channels_.size()); }

private:
    // A clip at one pitch, in the device's format; the chunk points into `bytes`.
    struct Converted {
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    using ClipKey = std::pair<const engine::AudioClip*, int>;  // clip, pitch in hundredths

    Mix_Chunk* ChunkFor(const engine::AudioClipPtr& clip, float pitch);
    void Start(const engine::AudioEvent& event);
    void Halt(std::uint64_t voice);
    void SetVoicePaused(std::uint64_t voice, bool paused);
    void SetVolume(int channel, float volume);

    int rate_ = 0;
    Uint16 format_ = 0;
    int deviceChannels_ = 0;
    bool paused_ = false;
    std::map<ClipKey, Converted> chunks_;
    std::vector<engine::AudioClipPtr> keptClips_;  // the clips the chunks were made from stay alive
    std::map<std::uint64_t, int> channels_;        // voice to mixer channel
    std::set<std::uint64_t> pausedVoices_;         // paused by the game, not by SetPaused
};

}  // namespace render
