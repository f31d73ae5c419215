#pragma once
// The backend of headless runs and tests: plays nothing and keeps the latest events, in order.
// Only the latest kKeptEvents: a run of any length keeps a flat size.

#include <cstddef>
#include <vector>

#include "engine/core/RingBuffer.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    // Far more than any test looks back over (a level sends a few hundred).
    static constexpr std::size_t kKeptEvents = 4096;

    void Submit(const AudioEvent& event) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetPaused(bool paused) override { paused_ = paused; }

    const RingBuffer<AudioEvent>& events() const { return events_; }
    // The events of one kind (and of one clip, when `clipName` is not empty), in order.
    std::vector<AudioEvent> EventsOf(AudioEventKind kind, const std::string& clipName = "") const;
    int Count(AudioEventKind kind, const std::string& clipName = "") const {
        return int(EventsOf(kind, clipName).size());
    }
    void Clear() { events_.clear(); }
    float masterVolume() const { return masterVolume_; }
    bool paused() const { return paused_; }

private:
    RingBuffer<AudioEvent> events_;
    float masterVolume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
