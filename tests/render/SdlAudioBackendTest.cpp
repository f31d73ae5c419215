/*
 * Feeds hand-made audio events to the SDL backend and judges the outcome by the number of active
 * voices, not by sound. Each test gets a fresh backend from the fixture, so voice numbers may be
 * reused between tests.
 */
#include "render/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using engine::AudioEventKind;

// The backend on whatever device there is (the dummy driver when there is none), or a skip.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            backend.emplace();
        } catch (const render::AudioError& e) {
            GTEST_SKIP() << "no audio output, not even the dummy one: " << e.what();
        }
    }

    // Fills in the shared clip for every kind of event; tests change single fields afterwards.
    // Looping is the default, so a voice does not run out by itself before it is counted.
    engine::AudioEvent Event(AudioEventKind kind, std::uint64_t voice, bool loop = true) {
        engine::AudioEvent e;
        e.kind = kind;
        e.voice = voice;
        e.clip = clip;
        e.clipName = clip->name();
        e.loop = loop;
        return e;
    }

    // 22050 samples at a rate of 22050. Declared before the backend, the clip is destroyed after
    // it.
    engine::AudioClipPtr clip =
        std::make_shared<const engine::AudioClip>("beep", 22050, std::vector<float>(22050, 0.25f));
    std::optional<render::SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, EachVoicePlaysUntilStoppedOrEnded) {
    EXPECT_FALSE(backend->driver().empty());
    backend->Submit(Event(AudioEventKind::Play, 1));
    backend->Submit(Event(AudioEventKind::OneShot, 2, false));
    backend->Submit(Event(AudioEventKind::Play, 3));
    EXPECT_EQ(backend->activeVoices(), 3);
    // Voices 1 and 2 leave by different events, Stop and End, so only voice 3 remains.
    backend->Submit(Event(AudioEventKind::Stop, 1));
    backend->Submit(Event(AudioEventKind::End, 2));
    EXPECT_EQ(backend->activeVoices(), 1);
    // A new play of a playing voice replaces it rather than adding another.
    backend->Submit(Event(AudioEventKind::Play, 3));
    EXPECT_EQ(backend->activeVoices(), 1);
}

TEST_F(SdlAudioBackendTest, PausingAndVolumesKeepTheVoices) {
    backend->Submit(Event(AudioEventKind::Play, 1));
    backend->Submit(Event(AudioEventKind::Pause, 1));
    // Pauses the whole backend on top of the voice's own pause, then lifts only the former; the
    // voice is still paused when Adjust reaches it.
    backend->SetPaused(true);
    backend->SetMasterVolume(0.5f);
    backend->SetPaused(false);
    engine::AudioEvent louder = Event(AudioEventKind::Adjust, 1);
    louder.volume = 2;  // out of range: heard at full volume
    backend->Submit(louder);
    backend->Submit(Event(AudioEventKind::Resume, 1));
    EXPECT_EQ(backend->activeVoices(), 1);
}

TEST_F(SdlAudioBackendTest, AnEmptyClipOrNoClipPlaysNothing) {
    engine::AudioEvent none = Event(AudioEventKind::Play, 1);
    // The clip's name stays set, so a name alone must not start a voice.
    none.clip = nullptr;
    backend->Submit(none);
    engine::AudioEvent empty = Event(AudioEventKind::Play, 2);
    empty.clip = std::make_shared<const engine::AudioClip>("silence", 22050, std::vector<float>{});
    backend->Submit(empty);
    EXPECT_EQ(backend->activeVoices(), 0);
}

}  // namespace
