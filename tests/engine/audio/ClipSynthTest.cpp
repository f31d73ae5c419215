/*
 * Builds short clips from descriptions of their voices and measures the samples. RisingCrossings
 * gives the pitch and MeanStep the brightness, while lengths, envelope levels and 16-bit values
 * are checked against worked numbers. Samples are mixed on first read, so the moment samples() is
 * called matters to one test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/audio/ClipSynth.h"

using namespace engine;

namespace {

// Has to equal the rate the synth builds at, as times are turned into sample indices with it.
constexpr int kRate = 22050;

// Upward zero crossings between two times: the pitch of a plain tone, in Hz, over a second.
int RisingCrossings(const AudioClip& clip, float from, float to) {
    const auto& s = clip.samples();
    int count = 0;
    for (std::size_t i = std::size_t(from * kRate) + 1; i < std::size_t(to * kRate) && i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++count;
    return count;
}

// The mean jump between neighbouring samples grows with the share of high frequencies at equal
// loudness. The clip needs at least two samples, as the sum is divided by size - 1.
float MeanStep(const AudioClip& clip) {
    const auto& s = clip.samples();
    double sum = 0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
    return float(sum / double(s.size() - 1));
}

TEST(ClipSynthTest, TheSameDescriptionGivesTheSameSamples) {
    auto make = [](std::uint32_t seed) {
        return ClipSynth("s_knifeCut").Noise(0, 0.2f, 3000, 0.6f, {}, seed).Glide(0, 0.2f, 900, 300).Build();
    };
    EXPECT_EQ(make(3)->samples(), make(3)->samples());
    EXPECT_NE(make(3)->samples(), make(4)->samples()) << "another seed is another noise";
}

// A clip is mixed when first read, so what it reads must be the description as it was built:
// voices added to the synth afterwards, or the synth gone, change nothing.
TEST(ClipSynthTest, AClipSoundsAsItsSynthWasWhenBuilt) {
    AudioClipPtr built, reference;
    {
        ClipSynth synth("s_stackAdd");
        synth.Glide(0, 0.09f, 523, 784, Waveform::Square, 0.25f);
        built = synth.Build();
        reference = ClipSynth(synth).Build();
        // If these reached the built clip it would last 0.5 s instead of 0.09 s, and the
        // comparison would show it.
        synth.Tone(0, 0.3f, 1000, Waveform::Saw, 0.9f).Length(0.5f);
    }
    reference->samples();  // mixed before the other is
    EXPECT_EQ(built->samples(), reference->samples());
    EXPECT_EQ(built->samples().size(), built->sampleCount());
}

TEST(ClipSynthTest, LengthIsTheLastVoiceOrTheOneSet) {
    auto natural = ClipSynth("s_pass").Tone(0, 0.1f, 500).Tone(0.15f, 0.1f, 700).Build();
    // The later voice ends at 0.15 + 0.1 = 0.25 s, or 5512.5 samples, which the added 0.5 brings
    // to 5513.
    EXPECT_EQ(natural->sampleCount(), std::size_t(0.25 * kRate + 0.5));
    EXPECT_NEAR(natural->length(), 0.25f, 1.0f / kRate);
    EXPECT_EQ(natural->name(), "s_pass");

    auto loop = ClipSynth("s_music").Tone(0, 0.5f, 220).Tone(1.9f, 0.5f, 330).Length(2.0f).Build();
    EXPECT_EQ(loop->sampleCount(), std::size_t(2 * kRate)) << "a voice running past the set length is cut";
}

TEST(ClipSynthTest, TonesHaveTheirPitchAndGlidesMoveBetweenTwo) {
    auto a4 = ClipSynth("a4").Tone(0, 1.0f, ClipSynth::NoteFrequency(69)).Build();
    EXPECT_NEAR(RisingCrossings(*a4, 0, 1), 440, 2);

    auto chirp = ClipSynth("chirp").Glide(0, 1.0f, 200, 800, Waveform::Triangle).Build();
    // A count over a tenth of a second is a tenth of the pitch: 21 means about 210 Hz near the
    // start, 76 about 760 Hz near the end.
    int low = RisingCrossings(*chirp, 0.0f, 0.1f), high = RisingCrossings(*chirp, 0.9f, 1.0f);
    EXPECT_NEAR(low, 21, 2);
    EXPECT_NEAR(high, 76, 3);
}

TEST(ClipSynthTest, NoteNumbersFollowEqualTemperament) {
    EXPECT_FLOAT_EQ(ClipSynth::NoteFrequency(69), 440.0f);
    EXPECT_FLOAT_EQ(ClipSynth::NoteFrequency(81), 880.0f);
    // Nine semitones below 440 Hz: 440 * 2^(-9/12) = 261.63.
    EXPECT_NEAR(ClipSynth::NoteFrequency(60), 261.63f, 0.01f);
}

TEST(ClipSynthTest, EnvelopeRisesHoldsAndFallsToSilence) {
    // Attack 0.1 s, decay 0.1 s, held level 0.5, release 0.2 s. At 0.15 s the decay is halfway
    // from 1 to 0.5, giving 0.75; at 0.9 s the release is halfway down from 0.5, giving 0.25.
    Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, level;
    };
    for (Case c : {Case{0, 0},
                   {0.05f, 0.5f},
                   {0.1f, 1},
                   {0.15f, 0.75f},
                   {0.5f, 0.5f},
                   {0.9f, 0.25f},
                   {1.0f, 0},
                   {1.5f, 0}}) {
        EXPECT_NEAR(e.At(c.t, 1.0f), c.level, 1e-5f) << "at " << c.t;
    }
    // A voice shorter than attack + release still starts and ends silent.
    EXPECT_NEAR(e.At(0, 0.1f), 0, 1e-6f);
    EXPECT_NEAR(e.At(0.1f, 0.1f), 0, 1e-6f);
    // A full 0.1 s attack would have reached only 0.33 here. With attack and release both cut to a
    // third, to fit 0.3 s into 0.1 s, the peak falls at 0.033 s.
    EXPECT_GT(e.At(0.033f, 0.1f), 0.9f);
}

TEST(ClipSynthTest, ClipsStartAndEndWithoutAClickAndNeverClip) {
    // Three voices at 0.9 can add up to 2.7, far over the limit of 1.
    auto loud = ClipSynth("s_levelFail")
                    .Tone(0, 0.3f, 300, Waveform::Square, 0.9f)
                    .Tone(0, 0.3f, 450, Waveform::Saw, 0.9f)
                    .Noise(0, 0.3f, 0, 0.9f)
                    .Build();
    const auto& s = loud->samples();
    EXPECT_LT(std::abs(s.front()), 0.01f);
    EXPECT_LT(std::abs(s.back()), 0.05f);
    for (float v : s) ASSERT_LE(std::abs(v), 1.0f);
}

TEST(ClipSynthTest, LowerNoiseCutOffGivesADullerSound) {
    // A cut-off of 0 means none at all, not silence.
    auto hiss = ClipSynth("hiss").Noise(0, 0.5f, 0, 0.5f).Build();
    auto rumble = ClipSynth("rumble").Noise(0, 0.5f, 400, 0.5f).Build();
    EXPECT_LT(MeanStep(*rumble) * 5, MeanStep(*hiss));
}

TEST(AudioClipTest, SixteenBitSamplesRoundTripAndBadRatesAreRefused) {
    AudioClip clip("beep", 8000, {0.0f, 0.5f, -1.0f, 1.0f, 2.0f});
    auto pcm = clip.ToInt16();
    // 0.5 * 32767 = 16383.5 rounds to 16384, and 2.0 is clamped to the top value. -1 gives -32767,
    // so both signs share one scale.
    EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 16384, -32767, 32767, 32767}));
    AudioClip back = AudioClip::FromInt16("beep", 8000, pcm);
    EXPECT_NEAR(back.samples()[1], 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(back.length(), 5.0f / 8000);
    try {
        AudioClip bad("s_fry", 0, {});
        ADD_FAILURE() << "a zero sample rate was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'s_fry'"), std::string::npos);
    }
}

}  // namespace
