#pragma once
// The backend of headless runs and tests: plays nothing and keeps every event, in order.

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    void Submit(const AudioEvent& event) override { events_.push_back(event); }
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetPaused(bool paused) override { paused_ = paused; }

    const std::vector<AudioEvent>& events() const { return events_; }
    // The events of one kind (and of one clip, when `clipName` is not empty), in order.
    std::vector<AudioEvent> EventsOf(AudioEventKind kind, const std::string& clipName = "") const;
    int Count(AudioEventKind kind, const std::string& clipName = "") const {
        return int(EventsOf(kind, clipName).size());
    }
    void Clear() { events_.clear(); }
    float masterVolume() const { return masterVolume_; }
    bool paused() const { return paused_; }

private:
    std::vector<AudioEvent> events_;
    float masterVolume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
