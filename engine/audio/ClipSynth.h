#pragma once
// Makes sound clips in code: voices (tones, glides, noise bursts), each shaped by an envelope, are
// mixed into one clip. The same description always gives the same samples.
//
//     auto coin = ClipSynth("s_stackAdd")
//                     .Tone(0.00f, 0.08f, ClipSynth::NoteFrequency(76), Waveform::Square, 0.3f)
//                     .Tone(0.06f, 0.12f, ClipSynth::NoteFrequency(83), Waveform::Square, 0.3f)
//                     .Build();

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Loudness over a voice's life: up to full in `attack`, down to `sustain` in `decay`, held, and
// down to silence over the last `release` seconds. Attack and release shrink together to fit a
// voice shorter than both.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;

    // The level, 0 to 1, at `t` seconds into a voice lasting `duration`.
    float At(float t, float duration) const;
};

struct Voice {
    float start = 0;  // seconds into the clip
    float duration = 0.2f;
    // Pitch in Hz, gliding to endFrequency when that is positive. For Noise, the cut-off of a
    // low-pass filter (0: unfiltered white noise), gliding the same way.
    float frequency = 440.0f;
    float endFrequency = 0;
    Waveform waveform = Waveform::Sine;
    float gain = 0.5f;
    Envelope envelope;
    std::uint32_t seed = 1;  // Noise: which noise
};

class ClipSynth {
public:
    explicit ClipSynth(std::string name, int sampleRate = 22050);

    ClipSynth& Add(const Voice& voice);
    ClipSynth& Tone(float start, float duration, float frequency, Waveform waveform = Waveform::Sine,
                    float gain = 0.5f, Envelope envelope = {});
    // A tone whose pitch slides from `from` to `to` Hz (evenly in musical steps).
    ClipSynth& Glide(float start, float duration, float from, float to, Waveform waveform = Waveform::Sine,
                     float gain = 0.5f, Envelope envelope = {});
    ClipSynth& Noise(float start, float duration, float cutoff, float gain = 0.5f, Envelope envelope = {},
                     std::uint32_t seed = 1);
    // Fixes the clip's length (a music loop lasts exactly its bars); voices running past it are
    // cut. Without it the clip ends with its last voice.
    ClipSynth& Length(float seconds);

    // Mixes the voices; samples are clamped to [-1, 1].
    AudioClipPtr Build() const;

    // The pitch of a MIDI note number: 69 is A4 at 440 Hz, 60 is middle C.
    static float NoteFrequency(int midiNote);

private:
    void Render(const Voice& v, std::vector<float>& out) const;

    std::string name_;
    int sampleRate_;
    float length_ = -1;
    std::vector<Voice> voices_;
};

}  // namespace engine
