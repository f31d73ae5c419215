#pragma once
// A small gameplay scene for the scene controller's tests: the controller with its HUD as plain
// objects (with the children its steps address), a hand with the chain and the steering, regular
// levels and bonus levels each holding a "Floor", the main camera with its follow component, and
// stand-ins for the restart loader (scene 3) and the idle hub (scene 4). Every test gets a fresh
// world, preference store, analytics sink and game statics.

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
#include "tests/support/GameStatics.h"
#include "tests/support/TempFolder.h"

namespace flow_test {

using namespace engine;
using Game::GameConstants;
using Game::GameManager;
using Game::SnakeController;
using Game::SoundManager;
namespace prefs = Game::prefs;

using testing_support::ResetGameStatics;

inline AudioClipPtr MakeClip(const std::string& name) {
    return std::make_shared<const AudioClip>(name, 8000, std::vector<float>(8000, 0.1f));
}

class FlowRig : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;
    static constexpr int kGameplayScene = 2;

    FlowRig() {
        ResetGameStatics();
        PreferenceStore::SetCurrent(store.get());
        Game::Analytics::SetSink(&sink);
        Game::Data::Instance().firebaseLoaded = true;
        Debug::Clear();
        world.frameTime = kFrame;
        Application::state().reachabilityOverride = NetworkReachability::ReachableViaLocalAreaNetwork;
        MakeSoundManager();
        world.scenes().Register(kGameplayScene, "Gameplay", [this](World&) { BuildGameplay(); });
        world.scenes().Register(3, "RestartLoader", [](World&) {});
        world.scenes().Register(4, "IdleHub", [](World&) {});
    }
    ~FlowRig() override {
        ResetGameStatics();
        PreferenceStore::SetCurrent(nullptr);
    }

    // Loads a fresh copy of the gameplay scene and runs until its level menu is up.
    GameManager& LoadGameplay() {
        world.scenes().LoadScene(kGameplayScene);
        world.Frame(kFrame);  // the scene switches at the end of this frame
        world.Frame(kFrame);  // the controller's Start chooses the level
        return *GameManager::inst;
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
    std::string CoinText() const { return gm().ui_coin->transform().GetChild(1).GetComponent<Text>()->text; }
    SilentAudioBackend& audio() { return *world.GetSystem<AudioMixer>().recorder(); }

    // --- scene size and content, read by the scene builder
    int regularLevels = 20;
    int bonusLevels = 3;
    // Components a test wants on the win screen (the plain payout, for one).
    std::function<void(GameObject& winScreen)> decorateWinScreen;

    testing_support::TempFolder folder;
    std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(folder.path());
    services::FakeAnalyticsSink sink;
    World world;
    SoundManager* sound = nullptr;
    AudioClipPtr music = MakeClip("music"), levelComplete = MakeClip("levelComplete"),
                 levelFail = MakeClip("levelFail"), buttonClick = MakeClip("buttonClick");

private:
    void MakeSoundManager() {
        GameObject& obj = world.CreateGameObject("SoundManager");
        auto& effects = obj.AddComponent<AudioSource>();
        auto& musicSource = obj.AddComponent<AudioSource>();
        effects.playOnAwake = musicSource.playOnAwake = false;
        musicSource.loop = true;
        sound = &obj.AddComponent<SoundManager>();
        sound->EffectsSource = effects;
        sound->MusicSource = musicSource;
    }

    GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
        return world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
    // A HUD object with `children` plain children.
    Ref<GameObject> Hud(GameObject& canvas, const std::string& name, int children = 0) {
        GameObject& obj = Make(name, &canvas);
        for (int i = 0; i < children; ++i) Make(name + "_" + std::to_string(i), &obj);
        return obj;
    }
    GameObject& LevelHolder(const std::string& name, int count) {
        GameObject& holder = Make(name);
        for (int i = 0; i < count; ++i) {
            GameObject& level = Make(name + "_" + std::to_string(i), &holder);
            GameObject& floor = Make("Floor", &level);
            floor.AddComponent<BoxCollider>(vec3(10, 1, 200)).SetCenter({0, 0, 100});
        }
        return holder;
    }

    void BuildGameplay() {
        GameObject& camObj = Make("Main Camera");
        camObj.SetTag("MainCamera");
        auto& cam = camObj.AddComponent<Camera>();
        auto& follow = camObj.AddComponent<Game::orb_advancedCamFollow>();

        SnakeController& chain = BuildHand(follow);
        BuildFinishCharacter();

        GameObject& managerObj = Make("GameManager");
        auto& m = managerObj.AddComponent<GameManager>();
        m.mainCam = cam;
        m.PlayerController = chain;
        m.PlayerMovement = chain.GetComponent<Game::PlayerMovement>();
        m.Snake = chain.gameObject();
        m.Levels = LevelHolder("Levels", regularLevels);
        m.BonusLevels = LevelHolder("BonusLevels", bonusLevels);
        m.cameraTarget = Make("CameraTarget");
        m.donutTop = Template("Dounut_Top", [](GameObject&) {});
        m.s_music = music;
        m.s_levelComplete = levelComplete;
        m.s_levelFail = levelFail;
        m.s_buttonClick = buttonClick;
        BuildHud(m);
    }

    SnakeController& BuildHand(Game::orb_advancedCamFollow& follow) {
        GameObject& hand = Make("Hand");
        auto& chain = hand.AddComponent<SnakeController>();
        hand.AddComponent<Game::PlayerMovement>().PlayerController = chain;
        follow.targets = {hand.transform(), nullptr};

        GameObject& canvas = Make("WorldCanvas");
        GameObject& panel = Make("CashPanel", &canvas);
        chain.m_cashText = Make("CashText", &panel).AddComponent<Text>();
        chain.MagnetImg = Make("MagnetImg");
        chain.ShieldImg = Make("ShieldImg");
        GameObject& magnet = Make("MagnetArea");
        magnet.AddComponent<BoxCollider>(vec3(4, 1, 4)).SetTrigger(true);
        chain.MagnetObject = magnet;
        chain.m_BodyParts = Make("BodyParts");
        chain.passedDonuts = Make("PassedDonuts");
        for (int i = 0; i < 8; ++i)
            chain.changePrefab.emplace_back("Dounut_" + std::to_string(i), [](GameObject&) {});
        return chain;
    }

    // The finish character as the chain's level set-up addresses it: the face two levels down,
    // the camera target at child 3, the block layout under child 4.
    void BuildFinishCharacter() {
        GameObject& character = Make("Character");
        Make("Body", &character);
        GameObject& head = Make("Head", &character);
        Make("Crowd", &character);
        Make("FinishCamTarget", &character);
        Make("Layout", &Make("Blocks", &character));
        GameObject& face = Make("Face", &head);
        face.SetTag("Face");
        Make("CompletionText", &face);
        Make("TestCube");
    }

    void BuildHud(GameManager& m) {
        GameObject& canvas = Make("Canvas");
        for (auto [field, name] : std::initializer_list<std::pair<Ref<GameObject>*, const char*>>{
                 {&m.button_Store, "button_Store"},
                 {&m.button_dailyReward, "button_dailyReward"},
                 {&m.button_Name, "button_Name"},
                 {&m.button_CloseMrec, "button_CloseMrec"},
                 {&m.ui_Store, "ui_Store"},
                 {&m.ui_levelFail, "ui_levelFail"},
                 {&m.ui_swipe, "ui_swipe"},
                 {&m.ui_tutorialSwipe, "ui_tutorialSwipe"},
                 {&m.ui_BonusPlayUI, "ui_BonusPlayUI"},
                 {&m.ui_unlockShape, "ui_unlockShape"},
                 {&m.ui_claimDonut, "ui_claimDonut"},
                 {&m.ui_exitPanel, "ui_exitPanel"},
                 {&m.ui_settingButton, "ui_settingButton"},
                 {&m.ui_SettingPanel, "ui_SettingPanel"},
                 {&m.ui_popupPanel, "ui_popupPanel"},
                 {&m.ui_DrawPanel, "ui_DrawPanel"},
                 {&m.ui_IncreaseSpeed, "ui_IncreaseSpeed"},
                 {&m.ui_IncreaseScore, "ui_IncreaseScore"},
                 {&m.ui_Shield, "ui_Shield"},
                 {&m.ui_NoInternetPanel, "ui_NoInternetPanel"}})
            *field = Hud(canvas, name);
        m.hapticImage = Hud(canvas, "hapticImage", 2);
        m.soundImage = Hud(canvas, "soundImage", 2);
        m.musicImage = Hud(canvas, "musicImage", 2);
        m.ui_magnetButton = Hud(canvas, "ui_magnetButton", 4);
        m.ui_coin = Hud(canvas, "ui_coin", 2);
        m.ui_coin->transform().GetChild(1).gameObject().AddComponent<Text>();
        m.ui_levelMenu = Hud(canvas, "ui_levelMenu");
        Make("levelMenuBar", &Make("barFrame", m.ui_levelMenu.get())).AddComponent<Image>();
        m.levelText = Make("levelText", &canvas).AddComponent<Text>();
        m.ui_dailyRewardPanel = Hud(*Hud(canvas, "dailyRewardHolder"), "ui_dailyRewardPanel");
        // Left open, as an editor may leave a screen: the level menu closes it.
        m.ui_winMultiplier = Hud(canvas, "ui_winMultiplier");
        if (decorateWinScreen) decorateWinScreen(*m.ui_winMultiplier);
    }
};

}  // namespace flow_test
