/*
 * Checks which sounds reach the music and effects sources of the scene's sound player, depending
 * on the global Music and Sound switches. The fixture loads the gameplay scene and silences both
 * sources; a test then sets the switch it relies on, plays something, and looks at the source or
 * at the log of play and stop events. The last tests cover the shared Instance: who holds it
 * across loads, and what a static call does once it is gone.
 */
#include "tests/game/flow/FlowRig.h"

namespace flow_test {
namespace {

class SoundManagerTest : public FlowRig {
protected:
    // The scene's own music and effects are stopped, so each test hears only what it plays.
    SoundManagerTest() {
        LoadGameplay();
        sound->MusicSource->Stop();
        sound->EffectsSource->Stop();
    }

    AudioClipPtr click = MakeClip("click");
    AudioClipPtr pass = MakeClip("pass");
};

TEST_F(SoundManagerTest, WithSoundOffEffectsArePlayedNotWhileTheMusicGoesOn) {
    GameConstants::Music = true;
    GameConstants::Sound = false;
    sound->PlayMusic(music);
    sound->Play(click);
    // Both ways in, the member call and the static one, have to honour the switch.
    SoundManager::PlayEffect(pass);
    world.Frame(kFrame);
    EXPECT_FALSE(sound->EffectsSource->isPlaying());
    EXPECT_EQ(audio().Count(AudioEventKind::Play, "click"), 0);
    EXPECT_EQ(audio().Count(AudioEventKind::Play, "pass"), 0);
    EXPECT_TRUE(sound->MusicSource->isPlaying());
    EXPECT_EQ(sound->MusicSource->clip, music);
}

TEST_F(SoundManagerTest, WithSoundOnANewEffectReplacesTheOnePlaying) {
    GameConstants::Sound = true;
    sound->Play(click);
    world.Frame(kFrame);
    SoundManager::PlayEffect(pass);
    world.Frame(kFrame);
    EXPECT_EQ(audio().Count(AudioEventKind::Play, "click"), 1);
    // Both effects use one source, so starting pass cuts click off instead of mixing with it.
    EXPECT_EQ(audio().Count(AudioEventKind::Stop, "click"), 1);
    EXPECT_EQ(audio().Count(AudioEventKind::Play, "pass"), 1);
    EXPECT_EQ(sound->EffectsSource->clip, pass);
}

TEST_F(SoundManagerTest, WithMusicOffTheMusicDoesNotStart) {
    GameConstants::Music = false;
    sound->PlayMusic(music);
    world.Frame(kFrame);
    EXPECT_FALSE(sound->MusicSource->isPlaying());
}

TEST_F(SoundManagerTest, StopPauseAndResumeActOnTheMusic) {
    GameConstants::Music = true;
    sound->PlayMusic(music);
    sound->PauseMusic();
    EXPECT_FALSE(sound->MusicSource->isPlaying());
    sound->ResumeMusic();
    EXPECT_TRUE(sound->MusicSource->isPlaying());
    sound->StopMusic();
    EXPECT_FALSE(sound->MusicSource->isPlaying());
}

TEST_F(SoundManagerTest, TheFirstPlayerStaysAndLaterCopiesRemoveThemselvesAcrossLoads) {
    GameObject& copy = world.CreateGameObject("SoundManagerCopy");
    copy.AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance.get(), sound);
    LoadGameplay();
    EXPECT_EQ(SoundManager::Instance.get(), sound) << "kept across the scene load";
    EXPECT_EQ(world.FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SoundManagerTest, WithoutAPlayerEffectsAreDropped) {
    world.Destroy(sound->gameObject());
    // Instance is checked only after a frame has carried out the destruction.
    world.Frame(kFrame);
    EXPECT_FALSE(SoundManager::Instance);
    // Sound is on, so a count of zero comes from the missing player and not from the switch.
    GameConstants::Sound = true;
    SoundManager::PlayEffect(click);
    EXPECT_EQ(audio().Count(AudioEventKind::Play, "click"), 0);
}

}  // namespace
}  // namespace flow_test
