#pragma once
// Plays what the audio sources ask for. The mixer keeps each voice's position on the world's
// unscaled clock (audio ignores the time scale), ends clips that do not loop once their length
// has passed (at the end of the frame in which it passed), wraps looping ones, and tells the
// backend about every change. The default backend is a SilentAudioBackend that records.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;
class SilentAudioBackend;

class AudioMixer : public System {
public:
    struct Voice {
        std::uint64_t id;
        Ref<AudioSource> source;
        AudioClipPtr clip;
        bool oneShot;
        float volumeScale;
        double position = 0;  // seconds into the clip when `clock` was read
        double clock = 0;     // unscaled time the position was brought up to
        bool paused = false;
        float sentVolume = 0;
        float sentPitch = 1;
    };

    explicit AudioMixer(World& world);
    ~AudioMixer() override;

    // Sends events to `backend` from now on (nullptr: a fresh silent one).
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The backend when it is the recording silent one, else nullptr.
    SilentAudioBackend* recorder();

    // The listener's volume over every voice, clamped to [0, 1].
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    // Holds every voice where it is; sources keep reporting that they play.
    bool paused() const { return paused_; }
    void SetPaused(bool paused);

    const std::vector<Voice>& voices() const { return voices_; }

    // What AudioSource does; see there.
    void Play(AudioSource& source);
    void PlayOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale);
    void Stop(AudioSource& source);
    void Pause(AudioSource& source);
    void UnPause(AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    // Seconds into the source's clip (not its one-shots); 0 when it plays nothing.
    double Position(const AudioSource& source) const;
    void Seek(AudioSource& source, double seconds);

    void EndFrame() override;

private:
    double Now() const;
    bool Runs(const Voice& v) const { return !paused_ && !v.paused; }
    double LivePosition(const Voice& v) const;
    void CatchUp(Voice& v);
    Voice* MainVoice(const AudioSource& source);
    const Voice* MainVoice(const AudioSource& source) const;
    void Start(AudioSource& source, AudioClipPtr clip, bool oneShot, float volumeScale);
    // Removes the source's voices that `pick` selects, sending `kind` for each.
    template <class Pick>
    void Drop(AudioSource& source, AudioEventKind kind, Pick pick);
    void Send(AudioEventKind kind, const Voice& v);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<Voice> kept_, ended_, orphaned_;  // EndFrame's scratch, empty between frames
    std::vector<Voice> dropped_;                  // Drop's scratch, empty between calls
    AudioEvent sending_;                          // Send's event, reused
    std::uint64_t nextVoice_ = 1;
    float masterVolume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
