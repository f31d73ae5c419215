// Scenes 3 and 4 stand in for the restart loader and the idle hub: both lead back to a fresh
// gameplay scene, and the run-wide sound player and pop-up pool stay single.

#include <gtest/gtest.h>

#include "content/GameClips.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "tests/content/GameplaySceneFixture.h"

namespace content_test {
namespace {

class ScenesTest : public GameplaySceneFixture {
protected:
    // Frames until the gameplay scene is active again and its controller has started.
    void RunUntilGameplay() {
        for (int i = 0; i < 10 && world.scenes().GetActiveScene().buildIndex != Game::SceneIndex::kGameplay; ++i)
            world.Frame(kTinyFrame);
        world.Frame(kTinyFrame);
    }
};

TEST_F(ScenesTest, RestartLoaderAndIdleHubLeadBackToAFreshGameplayScene) {
    for (int scene : {Game::SceneIndex::kRestartLoader, Game::SceneIndex::kIdleHub}) {
        SCOPED_TRACE(scene);
        LoadGameplay();
        // A Ref empties when its controller goes with the old scene; a raw address could be reused.
    const engine::Ref<Game::GameManager> before = Game::GameManager::inst;
        ASSERT_NE(before, nullptr);
        world.scenes().LoadScene(scene);
        world.Frame(kTinyFrame);
        EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, scene);
        RunUntilGameplay();
        ASSERT_EQ(world.scenes().GetActiveScene().buildIndex, Game::SceneIndex::kGameplay);
        ASSERT_TRUE(Game::GameManager::inst);
        EXPECT_FALSE(before);
    EXPECT_TRUE(Game::GameManager::inst);
        EXPECT_EQ(world.FindObjectsOfType<Game::GameManager>().size(), 1u);
        EXPECT_EQ(world.FindObjectsOfType<Game::SoundManager>().size(), 1u);
        EXPECT_EQ(world.FindObjectsOfType<Game::ObjectPool>().size(), 1u);
        EXPECT_EQ(Named("Snake").transform().GetChild(0).gameObject().tag(), "Coin");
    }
}

TEST_F(ScenesTest, TheRetryButtonOfTheFailScreenRestartsTheLevel) {
    LoadGameplay();
    // A Ref empties when its controller goes with the old scene; a raw address could be reused.
    const engine::Ref<Game::GameManager> before = Game::GameManager::inst;
    Manager().ui_levelFail->SetActive(true);
    engine::Transform* retry = Manager().ui_levelFail->transform().Find("Card/GameOverPanel/button_Retry");
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(retry->gameObject().GetComponent<engine::Button>()->Press());
    world.Frame(kTinyFrame);
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, Game::SceneIndex::kRestartLoader);
    RunUntilGameplay();
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, Game::SceneIndex::kGameplay);
    EXPECT_FALSE(before);
    EXPECT_TRUE(Game::GameManager::inst);
}

// Level 1 played straight ahead reaches the end of the track without meeting an obstacle.
TEST_F(ScenesTest, AWonLevelPaysItsCashAndLeadsToTheNextLevelInAFreshScene) {
    LoadGameplay();
    const engine::Ref<Game::GameManager> first = Game::GameManager::inst;
    auto& input = world.GetSystem<engine::InputSystem>();
    input.KeyDown(engine::KeyCode::RightArrow);
    StepFrames(3);
    input.KeyUp(engine::KeyCode::RightArrow);
    bool won = false;
    for (int frame = 0; frame < 60 * 50 && first; ++frame) {
        won = won || first->ui_winMultiplier->activeSelf();
        ASSERT_FALSE(first->ui_levelFail->activeSelf());
        StepFrames(1);
    }
    EXPECT_TRUE(won);
    RunUntilGameplay();
    ASSERT_TRUE(Game::GameManager::inst);
    EXPECT_FALSE(first);
    EXPECT_EQ(Manager().m_currentLevel, 2);
    EXPECT_GT(engine::PlayerPrefs::GetInt("Coins", 100), 100);
}

TEST(GameClipsTest, TheClipsAreMadeOnceAndEachHasItsOwnSound) {
    const Game::GameClips& clips = Game::GetGameClips();
    EXPECT_EQ(&clips, &Game::GetGameClips());
    const engine::AudioClipPtr all[] = {
        clips.s_buttonClick, clips.s_knifeCut,     clips.s_stackAdd, clips.s_levelComplete, clips.s_levelFail,
        clips.s_music,       clips.s_chewingSound, clips.s_pass,     clips.s_fry,           clips.s_thief};
    for (const auto& clip : all) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->sampleCount(), 0u) << clip->name();
        if (clip != clips.s_music) {
            EXPECT_LT(clip->length(), 2.0f) << clip->name();
        }
        for (const auto& other : all) {
            if (other != clip) {
                EXPECT_NE(other->samples(), clip->samples()) << clip->name() << " " << other->name();
            }
        }
    }
    EXPECT_EQ(clips.s_buttonClick->name(), "s_buttonClick");
    // The tune loops over whole bars.
    EXPECT_NEAR(clips.s_music->length(), 8.0f, 1e-3f);
}

}  // namespace
}  // namespace content_test
