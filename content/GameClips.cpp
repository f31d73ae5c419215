/*
 * Synthesises the game's sounds from layered tones, glides and noise, and hands out one shared
 * set. Each clip function names a ClipSynth, adds voices by start time and length in seconds, and
 * ends with Build. The first GetGameClips call makes all the clips together, and later calls
 * return the same set.
 */
#include "content/GameClips.h"

#include "engine/audio/ClipSynth.h"

namespace Game {

namespace {

using engine::ClipSynth;
using engine::Envelope;
using engine::Waveform;

// MIDI numbering: 69 is the A at 440 Hz, and 12 more doubles the frequency.
float Note(int midi) {
    return ClipSynth::NoteFrequency(midi);
}

engine::AudioClipPtr ButtonClick() {
    return ClipSynth("s_buttonClick")
        .Tone(0.0f, 0.03f, Note(84), Waveform::Square, 0.25f, {0.001f, 0.01f, 0.3f, 0.01f})
        .Noise(0.0f, 0.02f, 6000, 0.2f, {0.001f, 0, 1, 0.015f}, 3)
        .Build();
}

engine::AudioClipPtr KnifeCut() {
    // The noise sweeps down from 9000 to 1500 while a quiet saw drops an octave under it. The
    // fixed seed keeps the noise the same on every run.
    return ClipSynth("s_knifeCut")
        .Add({.start = 0.0f,
              .duration = 0.18f,
              .frequency = 9000,
              .endFrequency = 1500,
              .waveform = Waveform::Noise,
              .gain = 0.45f,
              .envelope = {0.002f, 0.05f, 0.5f, 0.08f},
              .seed = 11})
        .Glide(0.0f, 0.12f, Note(96), Note(84), Waveform::Saw, 0.08f)
        .Build();
}

engine::AudioClipPtr StackAdd() {
    // The second voice starts at 0.07 s, before the glide ends at 0.09 s, so the two join without
    // a gap.
    return ClipSynth("s_stackAdd")
        .Glide(0.0f, 0.09f, Note(72), Note(79), Waveform::Square, 0.25f)
        .Tone(0.07f, 0.1f, Note(84), Waveform::Triangle, 0.3f)
        .Build();
}

engine::AudioClipPtr LevelComplete() {
    ClipSynth synth("s_levelComplete");
    const int arpeggio[] = {60, 64, 67, 72, 76, 79};
    for (int i = 0; i < 6; ++i)
        synth.Tone(0.09f * float(i), 0.25f, Note(arpeggio[i]), Waveform::Triangle, 0.35f, {0.005f, 0.1f, 0.6f, 0.1f});
    // Starts at 0.54 s, which is 6 × 0.09, so the long top note lands as the seventh step of the
    // arpeggio.
    return synth.Tone(0.54f, 0.6f, Note(84), Waveform::Sine, 0.35f, {0.01f, 0.2f, 0.5f, 0.3f}).Build();
}

engine::AudioClipPtr LevelFail() {
    ClipSynth synth("s_levelFail");
    const int fall[] = {67, 63, 60, 55};
    for (int i = 0; i < 4; ++i)
        synth.Tone(0.18f * float(i), 0.22f, Note(fall[i]), Waveform::Saw, 0.2f, {0.005f, 0.05f, 0.7f, 0.08f});
    // Starts at 0.72 s, which is 4 × 0.18, takes up the last note, 55, and slides it down an
    // octave.
    return synth.Glide(0.72f, 0.5f, Note(55), Note(43), Waveform::Triangle, 0.3f).Build();
}

// Four bars of a bouncy bass and melody at 120 beats a minute: 8 s, cut to loop exactly.
engine::AudioClipPtr Music() {
    constexpr float kBeat = 0.5f;
    ClipSynth synth("s_music");
    // Eight notes of two beats each fill the same 16 beats as the sixteen one-beat melody notes;
    // changing one count means changing the other and the length.
    const int bass[] = {48, 55, 45, 52, 41, 48, 43, 50};
    for (int i = 0; i < 8; ++i)
        synth.Tone(kBeat * float(i * 2), kBeat * 1.8f, Note(bass[i]), Waveform::Triangle, 0.25f,
                   {0.01f, 0.2f, 0.6f, 0.1f});
    const int melody[] = {72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 79, 76, 74, 72};
    for (int i = 0; i < 16; ++i)
        synth.Tone(kBeat * float(i), kBeat * 0.8f, Note(melody[i]), Waveform::Square, 0.08f,
                   {0.005f, 0.1f, 0.5f, 0.05f});
    // The last bass and melody notes both run out at 7.9 s, so the length is set to the full 8 s;
    // otherwise the loop could restart off the beat.
    return synth.Length(kBeat * 16).Build();
}

engine::AudioClipPtr ChewingSound() {
    ClipSynth synth("s_chewingSound");
    // Bursts of 0.1 s start every 0.16 s, leaving short gaps between bites, and each has its own
    // seed so they don't sound identical.
    for (int i = 0; i < 3; ++i)
        synth.Noise(0.16f * float(i), 0.1f, 700, 0.5f, {0.003f, 0.04f, 0.4f, 0.04f}, 20 + std::uint32_t(i));
    return synth.Build();
}

engine::AudioClipPtr Pass() {
    return ClipSynth("s_pass")
        .Add({.start = 0.0f,
              .duration = 0.35f,
              .frequency = 400,
              .endFrequency = 4000,
              .waveform = Waveform::Noise,
              .gain = 0.35f,
              .envelope = {0.12f, 0, 1, 0.18f},
              .seed = 5})
        .Glide(0.0f, 0.3f, Note(60), Note(79), Waveform::Sine, 0.12f, {0.1f, 0, 1, 0.15f})
        .Build();
}

engine::AudioClipPtr Fry() {
    ClipSynth synth("s_fry");
    synth.Noise(0.0f, 0.6f, 8000, 0.3f, {0.02f, 0.1f, 0.6f, 0.2f}, 7);
    // The crackles start at 0.05 to 0.49 s, so the last ends at 0.52 s, inside the 0.6 s hiss.
    for (int i = 0; i < 5; ++i)
        synth.Noise(0.05f + 0.11f * float(i), 0.03f, 3000, 0.35f, {0.001f, 0, 1, 0.02f}, 30 + std::uint32_t(i));
    return synth.Build();
}

engine::AudioClipPtr Thief() {
    return ClipSynth("s_thief")
        .Tone(0.0f, 0.12f, Note(62), Waveform::Triangle, 0.35f, {0.005f, 0.05f, 0.5f, 0.04f})
        .Tone(0.2f, 0.22f, Note(61), Waveform::Triangle, 0.35f, {0.005f, 0.05f, 0.5f, 0.08f})
        .Build();
}

GameClips MakeClips() {
    // Filled by position, and all fields share one type: the order must match GameClips, since a
    // swap would still compile and play the wrong sound.
    return {ButtonClick(), KnifeCut(),     StackAdd(), LevelComplete(), LevelFail(),
            Music(),       ChewingSound(), Pass(),     Fry(),           Thief()};
}

}  // namespace

const GameClips& GetGameClips() {
    // A local static is initialised once, even with several threads calling, and the returned
    // reference stays valid until the program exits.
    static const GameClips clips = MakeClips();
    return clips;
}

}  // namespace Game
