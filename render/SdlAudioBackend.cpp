#include "render/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace render {

namespace {

constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kMixChannels = 32;

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kChunkFrames) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// The first driver SDL picks may fail to open with no fallback of its own (a list of drivers
// does not help either), so the dummy one is chosen by hand.
void OpenDeviceOrDummy() {
    if (OpenDevice()) return;
    const std::string first = SDL_GetError();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!OpenDevice()) throw AudioError("cannot open audio (" + first + "), nor the dummy driver: " + SDL_GetError());
}

int Volume128(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    OpenDeviceOrDummy();
    Mix_QuerySpec(&rate_, &format_, &deviceChannels_);
    Mix_AllocateChannels(kMixChannels);
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::driver() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const engine::AudioClipPtr& clip, float pitch) {
    // A pitch is played as the clip resampled from a faster or slower rate; pitches are rounded so
    // a sliding pitch does not make a new copy every frame.
    const int hundredths = std::max(1, int(std::lround(pitch * 100)));
    const ClipKey key{clip.get(), hundredths};
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;

    const std::vector<std::int16_t> samples = clip->ToInt16();
    if (samples.empty()) return nullptr;
    SDL_AudioCVT cvt;
    const int sourceRate = std::max(1, int(std::lround(clip->sampleRate() * hundredths / 100.0)));
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sourceRate, format_, Uint8(deviceChannels_), rate_) < 0)
        return nullptr;
    Converted converted;
    cvt.len = int(samples.size() * sizeof(std::int16_t));
    converted.bytes.resize(std::size_t(cvt.len) * std::max(1, cvt.len_mult));
    std::memcpy(converted.bytes.data(), samples.data(), std::size_t(cvt.len));
    cvt.buf = converted.bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    converted.bytes.resize(std::size_t(cvt.needed ? cvt.len_cvt : cvt.len));
    converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), Uint32(converted.bytes.size()));
    if (!converted.chunk) return nullptr;
    keptClips_.push_back(clip);
    return chunks_.emplace(key, std::move(converted)).first->second.chunk;
}

void SdlAudioBackend::SetVolume(int channel, float volume) { Mix_Volume(channel, Volume128(volume)); }

void SdlAudioBackend::Start(const engine::AudioEvent& event) {
    Halt(event.voice);
    if (!event.clip) return;
    Mix_Chunk* chunk = ChunkFor(event.clip, event.pitch);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, event.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: the sound is dropped, as on a phone
    // A channel that finished by itself may be handed out again: its old voice no longer owns it.
    std::erase_if(channels_, [channel](const auto& entry) { return entry.second == channel; });
    channels_[event.voice] = channel;
    SetVolume(channel, event.volume);
    if (paused_) Mix_Pause(channel);
}

void SdlAudioBackend::Halt(std::uint64_t voice) {
    pausedVoices_.erase(voice);
    auto it = channels_.find(voice);
    if (it == channels_.end()) return;
    Mix_HaltChannel(it->second);
    channels_.erase(it);
}

void SdlAudioBackend::SetVoicePaused(std::uint64_t voice, bool paused) {
    if (paused)
        pausedVoices_.insert(voice);
    else
        pausedVoices_.erase(voice);
    auto it = channels_.find(voice);
    if (it == channels_.end() || paused_) return;
    if (paused)
        Mix_Pause(it->second);
    else
        Mix_Resume(it->second);
}

void SdlAudioBackend::Submit(const engine::AudioEvent& event) {
    using Kind = engine::AudioEventKind;
    switch (event.kind) {
        case Kind::Play:
        case Kind::OneShot: Start(event); break;
        case Kind::Stop:
        case Kind::End: Halt(event.voice); break;
        case Kind::Pause: SetVoicePaused(event.voice, true); break;
        case Kind::Resume: SetVoicePaused(event.voice, false); break;
        case Kind::Adjust:
            if (auto it = channels_.find(event.voice); it != channels_.end()) SetVolume(it->second, event.volume);
            break;
        case Kind::Seek: break;  // the mixer keeps the position; the channel plays on from where it is
    }
}

void SdlAudioBackend::SetMasterVolume(float volume) { Mix_MasterVolume(Volume128(volume)); }

void SdlAudioBackend::SetPaused(bool paused) {
    paused_ = paused;
    for (const auto& [voice, channel] : channels_) {
        if (paused)
            Mix_Pause(channel);
        else if (!pausedVoices_.contains(voice))
            Mix_Resume(channel);
    }
}

}  // namespace render
