/*
 * Drives an audio source through a small world and judges it by the events its backend receives.
 * The fixture makes one object with one source and keeps the default silent backend as recorder; a
 * test sets the source's fields, steps the world and reads the source's state and the recorded
 * events. Sound advances as the world is stepped, so clip and step lengths are chosen together to
 * fall clearly on one side of a clip's end. Tolerances of 0.02 s allow for a frame of 1/60 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

using Kind = AudioEventKind;

AudioClipPtr Clip(const std::string& name, float seconds) {
    return ClipSynth(name).Tone(0, seconds, 440).Build();
}

std::vector<Kind> Kinds(const RingBuffer<AudioEvent>& events) {
    std::vector<Kind> out;
    for (const AudioEvent& e : events) out.push_back(e.kind);
    return out;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Members are set up in the order they are declared, so world must stay above object, which is
    // made from it. The log is cleared so that a message from an earlier test cannot satisfy a
    // check here.
    AudioSourceTest() : object(world.CreateGameObject("SoundManager")) {
        source = &object.AddComponent<AudioSource>();
        recorder = world.GetSystem<AudioMixer>().recorder();
        Debug::Clear();
    }
    World world;
    GameObject& object;
    AudioSource* source;
    SilentAudioBackend* recorder;
    AudioClipPtr stackAdd = Clip("s_stackAdd", 0.5f);
};

TEST_F(AudioSourceTest, SilentMixerRecordsWhatPlayed) {
    ASSERT_NE(recorder, nullptr) << "the default backend records";
    // Moves the clock off zero, so the time check below can tell a recorded time from a default
    // one.
    world.Step(1.0f);
    source->clip = stackAdd;
    source->volume = 0.8f;
    source->Play();
    ASSERT_EQ(recorder->events().size(), 1u);
    const AudioEvent& e = recorder->events()[0];
    EXPECT_EQ(e.kind, Kind::Play);
    EXPECT_EQ(e.source, "SoundManager");
    EXPECT_EQ(e.clipName, "s_stackAdd");
    EXPECT_EQ(e.clip, stackAdd);
    EXPECT_FLOAT_EQ(e.volume, 0.8f);
    EXPECT_FALSE(e.loop);
    EXPECT_NEAR(e.time, 1.0, 1e-4);
    EXPECT_STREQ(ToString(e.kind), "play");
}

TEST_F(AudioSourceTest, ClipThatDoesNotLoopStopsByItselfAtItsLength) {
    source->clip = stackAdd;
    source->Play();
    world.Step(0.45f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.45f, 0.02f);
    // 0.45 + 0.1 = 0.55 s passes the 0.5 s length; time() then goes back to 0 instead of resting
    // at the end.
    world.Step(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    auto ends = recorder->EventsOf(Kind::End, "s_stackAdd");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].time, 0.5, 1.0 / 60 + 1e-6) << "ended in the frame its length passed";
    EXPECT_EQ(recorder->Count(Kind::Stop), 0) << "ending is not a stop by the game";
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
    source->clip = stackAdd;
    source->loop = true;
    source->Play();
    // Four rounds of 0.5 s, then 0.2 s into the fifth.
    world.Step(2.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);
    EXPECT_EQ(recorder->Count(Kind::End), 0);
    EXPECT_TRUE(recorder->events()[0].loop);
}

TEST_F(AudioSourceTest, PauseAndUnPauseKeepThePosition) {
    source->clip = Clip("s_music", 4.0f);
    source->Play();
    world.Step(1.0f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    float held = source->time();
    EXPECT_NEAR(held, 1.0f, 0.02f);
    // One second played and three held add up to the clip's 4 s, so a pause that let time run
    // would show as an end.
    world.Step(3.0f);
    EXPECT_FLOAT_EQ(source->time(), held);
    EXPECT_EQ(recorder->Count(Kind::End), 0) << "a paused clip does not run out";
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    world.Step(0.5f);
    EXPECT_NEAR(source->time(), held + 0.5f, 0.02f);
    EXPECT_EQ(Kinds(recorder->events()), (std::vector<Kind>{Kind::Play, Kind::Pause, Kind::Resume}));
    EXPECT_NEAR(recorder->events()[1].position, held, 1e-5);
}

TEST_F(AudioSourceTest, AudioRunsOnUnscaledTime) {
    // Game time stands still, yet 0.6 s of stepping must still run out the 0.5 s clip.
    world.time().timeScale = 0;
    source->clip = stackAdd;
    source->Play();
    world.Step(0.6f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder->Count(Kind::End), 1);
}

TEST_F(AudioSourceTest, PitchChangesHowLongAClipLasts) {
    source->clip = stackAdd;
    // At double pitch the 0.5 s clip lasts 0.25 s, between the checks at 0.2 s and 0.3 s.
    source->pitch = 2;
    source->Play();
    world.Step(0.2f);
    EXPECT_TRUE(source->isPlaying());
    world.Step(0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndOneShotsPlayOverIt) {
    source->clip = Clip("s_music", 4.0f);
    source->Play();
    world.Step(1.0f);
    source->PlayOneShot(stackAdd, 0.5f);
    source->PlayOneShot(Clip("s_fry", 0.2f));
    // Restarting records a stop for the music and then a play; no stop is recorded for the two
    // one-shots, which carry on.
    source->Play();
    EXPECT_NEAR(source->time(), 0, 1e-6) << "Play starts from the beginning";
    EXPECT_EQ(Kinds(recorder->events()),
              (std::vector<Kind>{Kind::Play, Kind::OneShot, Kind::OneShot, Kind::Stop, Kind::Play}));
    EXPECT_FLOAT_EQ(recorder->events()[1].volume, 0.5f);

    // The 0.2 s one-shot is over by now and the 0.5 s one is not, so Stop still has one to end.
    // The music's two stops are the restart and this one.
    world.Step(0.3f);
    EXPECT_EQ(recorder->EventsOf(Kind::End).size(), 1u) << "the short one-shot ran out";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder->Count(Kind::Stop, "s_stackAdd"), 1) << "Stop ends the one-shots too";
    EXPECT_EQ(recorder->Count(Kind::Stop, "s_music"), 2);
}

TEST_F(AudioSourceTest, OnlyARunningSourcePlays) {
    source->clip = stackAdd;
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(stackAdd);
    EXPECT_TRUE(recorder->events().empty());
    EXPECT_TRUE(Debug::Contains("can not play a disabled audio source ('SoundManager')"));

    // The clip was set before the refused Play, so enabling alone is enough to start it.
    source->SetEnabled(true);
    EXPECT_EQ(recorder->Count(Kind::Play), 1) << "playOnAwake plays as the source starts running";
    object.SetActive(false);
    EXPECT_EQ(recorder->Count(Kind::Stop), 1) << "deactivating stops it";

    object.SetActive(true);
    ASSERT_TRUE(source->isPlaying());
    // The stop is counted after a frame has run, and neither object nor source is touched again.
    world.Destroy(object);
    world.Frame(world.frameTime);
    EXPECT_EQ(recorder->Count(Kind::Stop), 2) << "so does destroying it";
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverythingAndVolumeIsClamped) {
    source->clip = stackAdd;
    source->Play();
    world.Step(0.2f);
    AudioListener::SetPause(true);
    EXPECT_TRUE(recorder->paused());
    // Without the hold this second would outlast the clip. Once released, 0.2 + 0.35 = 0.55 s ends
    // it.
    world.Step(1.0f);
    EXPECT_TRUE(source->isPlaying()) << "held, not stopped";
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);
    AudioListener::SetPause(false);
    world.Step(0.35f);
    EXPECT_FALSE(source->isPlaying());

    AudioListener::SetVolume(1.7f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(recorder->masterVolume(), 0.25f);
}

TEST_F(AudioSourceTest, VolumeAndMuteChangesReachTheBackend) {
    source->clip = Clip("s_music", 4.0f);
    source->Play();
    world.Frame(world.frameTime);
    source->volume = 0.3f;
    world.Frame(world.frameTime);
    // Mute reaches the backend as an adjust to volume 0, so one event kind covers both changes.
    source->mute = true;
    world.Frame(world.frameTime);
    world.Frame(world.frameTime);
    auto adjusts = recorder->EventsOf(Kind::Adjust);
    ASSERT_EQ(adjusts.size(), 2u) << "one per change, none while nothing changes";
    EXPECT_FLOAT_EQ(adjusts[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(adjusts[1].volume, 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "a muted source plays on";
}

TEST_F(AudioSourceTest, SetTimeJumpsWithinThePlayingClip) {
    source->clip = Clip("s_music", 4.0f);
    source->Play();
    // Leaves 0.1 s of the 4 s, which the 0.2 s step runs out.
    source->SetTime(3.9f);
    EXPECT_NEAR(source->time(), 3.9f, 1e-5f);
    world.Step(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Kinds(recorder->events()), (std::vector<Kind>{Kind::Play, Kind::Seek, Kind::End}));
}

// A backend of the kind the desktop front end supplies: it only has to follow the events.
class CountingBackend : public AudioBackend {
public:
    // Counts into the caller's variable because the mixer takes over the backend; the variable has
    // to live as long as events may arrive.
    explicit CountingBackend(int& submitted) : submitted_(submitted) {}
    void Submit(const AudioEvent&) override { ++submitted_; }
    void SetMasterVolume(float) override {}
    void SetPaused(bool) override {}

private:
    int& submitted_;
};

TEST_F(AudioSourceTest, AnotherBackendReceivesTheEvents) {
    int submitted = 0;
    world.GetSystem<AudioMixer>().SetBackend(std::make_unique<CountingBackend>(submitted));
    EXPECT_EQ(world.GetSystem<AudioMixer>().recorder(), nullptr);
    source->clip = stackAdd;
    source->Play();
    world.Step(1.0f);
    EXPECT_EQ(submitted, 2);  // play, end
}

}  // namespace

namespace {

TEST(SilentAudioBackendTest, KeepsOnlyTheLatestEvents) {
    engine::SilentAudioBackend backend;
    const std::size_t sent = engine::SilentAudioBackend::kKeptEvents + 10;
    for (std::size_t i = 0; i < sent; ++i) {
        engine::AudioEvent e;
        // Only the last event is a Stop, so finding it at the back shows that the surplus of ten
        // did not push out the newest.
        e.kind = i + 1 == sent ? engine::AudioEventKind::Stop : engine::AudioEventKind::Play;
        backend.Submit(e);
    }
    EXPECT_EQ(backend.events().size(), engine::SilentAudioBackend::kKeptEvents);
    EXPECT_EQ(backend.events().back().kind, engine::AudioEventKind::Stop) << "the newest is kept";
}

}  // namespace
