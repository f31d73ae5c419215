#pragma once
// Where the mixer's decisions go: the desktop front end turns them into sound, headless runs
// into a record. The mixer owns playback state (what plays, where it is, when it ends); a backend
// only follows the events, each naming its voice.

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioEventKind {
    Play,     // a source's clip starts (from `position`)
    OneShot,  // a clip played over whatever the source is playing
    Stop,     // stopped by the game (Stop, a new Play, the source disabled or destroyed)
    Pause,
    Resume,
    End,     // a clip that does not loop reached its end by itself
    Adjust,  // the voice's volume or pitch changed while it plays
    Seek,    // the voice jumped to `position`
};

// The event's name in lower case with a dash: "play", "one-shot", "stop"...
const char* ToString(AudioEventKind kind);

struct AudioEvent {
    double time = 0;  // unscaled seconds of the world's clock
    AudioEventKind kind = AudioEventKind::Play;
    std::uint64_t voice = 0;
    std::string source;  // the name of the source's object
    AudioClipPtr clip;
    std::string clipName;
    float volume = 1;  // the source's volume times the one-shot's scale (0 when muted)
    float pitch = 1;
    bool loop = false;
    double position = 0;  // seconds into the clip
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Submit(const AudioEvent& event) = 0;
    // Every voice is heard at this volume times its own, 0 to 1.
    virtual void SetMasterVolume(float volume) = 0;
    // Holds every voice where it is, or lets them all go on.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
