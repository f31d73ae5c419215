#pragma once
// The gameplay scene for the scene controller's tests, as the program builds it from content,
// on a chosen number of regular and bonus levels (the shipped ones over and over). Every test gets
// a fresh world, preference store, analytics sink and game statics, a reachable network and the
// remote settings counted as loaded.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/orb_advancedCamFollow.h"
#include "game/chain/ObjectPool.h"
#include "game/chain/PlayerMovement.h"
#include "game/chain/SnakeController.h"
#include "game/core/Analytics.h"
#include "game/core/GameConstants.h"
#include "game/core/PrefKeys.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelReport.h"
#include "game/flow/SoundManager.h"
#include "game/startup/Data.h"
#include "services/FakeAnalyticsSink.h"
#include "game/core/GameStatics.h"
#include "tests/support/GameplayScene.h"
#include "tests/support/RecordingAdFacade.h"

namespace flow_test {

using namespace engine;
using Game::GameConstants;
using Game::GameManager;
using Game::SnakeController;
using Game::SoundManager;
namespace prefs = Game::prefs;

using Game::ResetGameStatics;

inline AudioClipPtr MakeClip(const std::string& name) {
    return std::make_shared<const AudioClip>(name, 8000, std::vector<float>(8000, 0.1f));
}

class FlowRig : public testing_support::GameplayScene {
protected:
    static constexpr int kGameplayScene = Game::SceneIndex::kGameplay;

    FlowRig() {
        Game::Data::Instance().firebaseLoaded = true;
        Application::state().reachabilityOverride = NetworkReachability::ReachableViaLocalAreaNetwork;
        Game::AdFacade::Install(&adRecorder);
    }
    ~FlowRig() override { Game::AdFacade::Install(nullptr); }

    // Answers the scene's ad requests: the test plays the part of the network.
    testing_support::RecordingAdFacade adRecorder;

    // Loads a fresh copy of the gameplay scene and runs until its level menu is up.
    GameManager& LoadGameplay() {
        UseLevels(regularLevels, bonusLevels);
        GameplayScene::LoadGameplay();
        sound = SoundManager::Instance.get();
        music = gm().s_music;
        levelComplete = gm().s_levelComplete;
        levelFail = gm().s_levelFail;
        buttonClick = gm().s_buttonClick;
        return gm();
    }
    GameManager& gm() const { return *GameManager::inst; }
    int activeScene() { return world.scenes().GetActiveScene().buildIndex; }

    // Steps whole frames for `seconds` of game time.
    void StepFor(float seconds) {
        const double end = world.time().timeAsDouble() + seconds - 1e-6;
        while (world.time().timeAsDouble() < end) world.Frame(kFrame);
    }

    // --- what the tests read
    int ActiveLevelIndex() const {
        int found = -1;
        const auto& levels = gm().Levels->transform().children();
        for (int i = 0; i < int(levels.size()); ++i)
            if (levels[i]->gameObject().activeSelf()) {
                EXPECT_EQ(found, -1) << "two regular levels are active";
                found = i;
            }
        return found;
    }
    std::vector<services::Record> Records(const std::string& type) const { return sink.OfType(type); }
    std::vector<services::Record> LoggedEvents(const std::string& name) const {
        std::vector<services::Record> out;
        for (const auto& r : sink.OfType("event"))
            if (r["name"] == name) out.push_back(r);
        return out;
    }
    std::vector<services::Record> DesignEvents(const std::string& path) const {
        std::vector<services::Record> out;
        for (const auto& r : sink.OfType("design"))
            if (r["path"] == path) out.push_back(r);
        return out;
    }
    std::vector<services::Record> Progressions(const std::string& status) const {
        std::vector<services::Record> out;
        for (const auto& r : sink.OfType("progression"))
            if (r["status"] == status) out.push_back(r);
        return out;
    }
    static bool Shown(const Ref<GameObject>& obj) { return obj && obj->activeSelf(); }
    std::string CoinText() const { return gm().ui_coin->transform().Find("Balance")->GetComponent<Text>()->text; }
    SilentAudioBackend& audio() { return *world.GetSystem<AudioMixer>().recorder(); }

    // How many levels the scene is built on.
    int regularLevels = 20;
    int bonusLevels = 3;

    // The sound player and the scene controller's clips, once the scene is loaded.
    SoundManager* sound = nullptr;
    AudioClipPtr music, levelComplete, levelFail, buttonClick;

};

}  // namespace flow_test
