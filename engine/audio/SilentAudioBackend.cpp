/*
 * Appends each submitted event to a bounded history and answers queries by scanning it from oldest
 * to newest.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::Submit(const AudioEvent& event) {
    events_.push_back(event);
    if (events_.size() > kKeptEvents) events_.pop_front();
}

std::vector<AudioEvent> SilentAudioBackend::EventsOf(AudioEventKind kind, const std::string& clipName) const {
    // Holds copies, so the result outlasts later drops and Clear.
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.kind == kind && (clipName.empty() || e.clipName == clipName)) out.push_back(e);
    return out;
}

}  // namespace engine
