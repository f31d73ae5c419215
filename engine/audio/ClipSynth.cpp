/*
 * Builds sound clips from a list of described voices: tones, glides and noise, each with a start,
 * a duration and an envelope. The adding calls return the synth itself, so they chain. Build fixes
 * the length and gives the clip a function holding a copy of the synth; on the first read it
 * renders the voices one by one into a shared buffer and clamps the sum.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// xorshift32: a tiny generator of our own, so noise is the same with any standard library.
float NextNoise(std::uint32_t& state) {
    // The state must not be 0, which these steps would leave at 0 for good; Render replaces a seed
    // of 0 by 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.0f - 1.0f;
}

// phase runs from 0 up to 1 over one period. The triangle is -1 at 0, 0 at 0.25 and 1 at 0.5;
// noise is made in Render instead.
float Shape(Waveform w, double phase) {
    switch (w) {
        case Waveform::Sine: return float(std::sin(kTwoPi * phase));
        case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle: return float(1.0 - 4.0 * std::abs(phase - 0.5));
        case Waveform::Saw: return float(2.0 * phase - 1.0);
        case Waveform::Noise: return 0.0f;
    }
    return 0.0f;
}
}  // namespace

float Envelope::At(float t, float duration) const {
    if (t < 0 || t > duration || duration <= 0) return 0.0f;
    float a = std::max(0.0f, attack), r = std::max(0.0f, release);
    // An attack and release too long for the sound shrink in proportion: 0.3 s each in a 0.3 s
    // sound gives a fit of 0.5, so 0.15 s each.
    if (a + r > duration) {
        float fit = duration / (a + r);
        a *= fit;
        r *= fit;
    }
    float level;
    if (t < a)
        level = t / a;
    else if (t < a + decay)
        level = 1.0f - (1.0f - sustain) * (t - a) / decay;
    else
        level = sustain;
    // Release scales the level reached so far, so the sound falls to 0 at its end even from
    // mid-decay.
    if (r > 0 && t > duration - r) level *= (duration - t) / r;
    return std::clamp(level, 0.0f, 1.0f);
}

ClipSynth::ClipSynth(std::string name, int sampleRate) : name_(std::move(name)), sampleRate_(sampleRate) {}

ClipSynth& ClipSynth::Add(const Voice& voice) {
    voices_.push_back(voice);
    return *this;
}

ClipSynth& ClipSynth::Tone(float start, float duration, float frequency, Waveform waveform, float gain,
                           Envelope envelope) {
    // An end frequency of 0 tells Render not to glide.
    return Glide(start, duration, frequency, 0, waveform, gain, envelope);
}

ClipSynth& ClipSynth::Glide(float start, float duration, float from, float to, Waveform waveform, float gain,
                            Envelope envelope) {
    Voice v;
    v.start = start;
    v.duration = duration;
    v.frequency = from;
    v.endFrequency = to;
    v.waveform = waveform;
    v.gain = gain;
    v.envelope = envelope;
    return Add(v);
}

ClipSynth& ClipSynth::Noise(float start, float duration, float cutoff, float gain, Envelope envelope,
                            std::uint32_t seed) {
    Glide(start, duration, cutoff, 0, Waveform::Noise, gain, envelope);
    voices_.back().seed = seed;
    return *this;
}

ClipSynth& ClipSynth::Length(float seconds) {
    length_ = seconds;
    return *this;
}

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880.
float ClipSynth::NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, float(midiNote - 69) / 12.0f); }

AudioClipPtr ClipSynth::Build() const {
    float seconds = length_;
    // A negative length stands for the end of the latest voice: ends at 0.5 and 1.2 s give 1.2.
    if (seconds < 0) {
        seconds = 0;
        for (const Voice& v : voices_) seconds = std::max(seconds, v.start + v.duration);
    }
    const std::size_t count = std::size_t(std::lround(double(seconds) * sampleRate_));
    // Mixed when first read: the description is kept, and it always gives the same samples.
    return std::make_shared<AudioClip>(name_, sampleRate_, count, [synth = *this, count] {
        std::vector<float> out(count, 0.0f);
        for (const Voice& v : synth.voices_) synth.Render(v, out);
        for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
        return out;
    });
}

void ClipSynth::Render(const Voice& v, std::vector<float>& out) const {
    if (v.duration <= 0) return;
    long first = std::lround(double(v.start) * sampleRate_);
    long count = std::lround(double(v.duration) * sampleRate_);
    bool glides = v.endFrequency > 0 && v.frequency > 0;
    double ratio = glides ? double(v.endFrequency) / v.frequency : 1.0;
    double phase = 0, filtered = 0;
    std::uint32_t noise = v.seed ? v.seed : 1;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        // A voice starting before 0 loses its head, but t still counts from its own start, so
        // envelope and glide come in partway.
        if (at < 0) continue;
        if (at >= long(out.size())) break;
        double t = double(i) / sampleRate_;
        // Equal times give equal ratios: from 200 to 800 Hz the ratio is 4, so halfway the factor
        // is 2 and the tone is at 400 Hz.
        double frequency = v.frequency * (glides ? std::pow(ratio, t / v.duration) : 1.0);
        float sample;
        if (v.waveform == Waveform::Noise) {
            float white = NextNoise(noise);
            // One-pole low-pass: lower cut-offs give a duller, softer noise.
            double keep = frequency > 0 ? 1.0 - std::exp(-kTwoPi * frequency / sampleRate_) : 1.0;
            // A cut-off of 0 or less makes keep 1, which leaves the noise unfiltered.
            filtered += keep * (white - filtered);
            sample = float(filtered);
        } else {
            sample = Shape(v.waveform, phase);
            // Adding up the phase step by step keeps the wave unbroken while the frequency
            // changes.
            phase = std::fmod(phase + frequency / sampleRate_, 1.0);
        }
        out[std::size_t(at)] += sample * v.gain * v.envelope.At(float(t), v.duration);
    }
}

}  // namespace engine
