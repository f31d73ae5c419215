#pragma once
// A small gameplay scene around the hand, for tests of the chain: the hand with its controller,
// steering, drag translator, trigger volume and kinematic body; the chain holder; the world-space
// canvas with the cash panel and label; the pop-up pool; the "Floor"; the finish character with
// its face and children; "TestCube"; the magnet area; the power-up icons; the follow camera; the
// shape templates, hands and materials; and a scene controller (GameManager) that is woken but
// disabled, so its scene start never runs and each test calls the level set-up itself.
//
// Every test gets a fresh world stepped one physics step (0.02 s) per frame, a fresh preference
// store in a temporary folder and the game statics reset.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/input/DragTranslator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/orb_advancedCamFollow.h"
#include "game/chain/MagnetScript.h"
#include "game/chain/ObjectPool.h"
#include "game/chain/PlayerMovement.h"
#include "game/chain/SnakeController.h"
#include "game/core/Analytics.h"
#include "game/core/GameConstants.h"
#include "game/decoration/SnakeBody.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelReport.h"
#include "game/flow/SoundManager.h"
#include "game/startup/Data.h"
#include "services/FakeAnalyticsSink.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TempFolder.h"

namespace chain_test {

using namespace engine;
using Game::GameConstants;
using Game::GameManager;
using Game::MagnetScript;
using Game::ObjectPool;
using Game::orb_advancedCamFollow;
using Game::PlayerMovement;
using Game::SnakeBody;
using Game::SnakeController;
using Game::SoundManager;

// Returns every static of the game to its start value.
using testing_support::ResetGameStatics;

// Whether two rotations turn every vector the same way, whichever sign the quaternions carry.
inline bool SameOrientation(const quat& a, const quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

// A donut template: a mesh, a trigger box and a kinematic body, as the chain expects of every donut.
inline Template DonutTemplate(const std::string& name, int price = 1) {
    return Template(name, [price](GameObject& root) {
        root.AddComponent<MeshRenderer>();
        root.AddComponent<BoxCollider>(vec3(1, 1, 1), vec3(0), true);
        root.AddComponent<Rigidbody>().isKinematic = true;
        root.AddComponent<SnakeBody>().m_price = price;
    });
}

// One cash pop-up: child 0 carries the label.
inline Template PopupTemplate() {
    return Template("CashPopup", [](GameObject& root) {
        RectTransform::Of(root);
        GameObject& label = root.world().CreateGameObject("Text", &root.transform());
        label.AddComponent<Text>();
    });
}

// One multiplier block: child 0 carries its text.
inline Template BlockTemplate() {
    return Template("MultiplyBlock", [](GameObject& root) {
        root.AddComponent<MeshRenderer>();
        root.world().CreateGameObject("Text", &root.transform()).AddComponent<Text>();
    });
}

class ChainRig : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr int kPoolSize = 5;
    static constexpr int kShapes = 8;
    static constexpr int kHands = 6;
    // The floor's far end is at z 200, so the progress runs over z / (205 - 60).
    static constexpr float kFloorEnd = 200;

    ChainRig() {
        engine::PreferenceStore::SetCurrent(store.get());
        ResetGameStatics();
        Debug::Clear();
        world.frameTime = kStep;
        world.BeginBuild();
        BuildCamera();
        BuildHand();
        BuildCanvas();
        BuildTrack();
        BuildFinishCharacter();
        BuildMagnetAndIcons();
        BuildLooks();
        BuildSceneController();
        world.EndBuild();
    }
    ~ChainRig() override { ResetGameStatics(); }

    // --- stepping
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(kStep);
    }
    // Steps whole frames until `seconds` of game time have passed since the world began.
    void StepTo(double seconds) {
        while (world.time().timeAsDouble() + 1e-6 < seconds) world.Frame(kStep);
    }
    double now() const { return world.time().timeAsDouble(); }

    // --- donuts
    // A loose donut at `position`, made from its own template, not yet in the chain.
    GameObject& MakeDonut(vec3 position, int price = 1, const std::string& tag = "Untagged") {
        GameObject& donut = world.Instantiate(DonutTemplate("Dounut_Test", price), position);
        donut.SetTag(tag);
        return donut;
    }
    // Adds `count` donuts of `price` to the chain, spaced along z ahead of the hand.
    std::vector<Ref<GameObject>> Grow(int count, int price = 1) {
        std::vector<Ref<GameObject>> grown;
        for (int i = 0; i < count; ++i) {
            const int index = int(snake->BodyParts.size());
            GameObject& donut = MakeDonut(hand->transform().position() + vec3(0, 0.45f, 3.2f * index), price);
            snake->GrowSnake(donut);
            grown.emplace_back(donut);
        }
        return grown;
    }

    float magnetCentreZ() const { return magnetArea->center().z; }
    vec2 Anchored(GameObject& obj) const { return RectTransform::Of(obj).anchoredPosition(); }
    float Fill(GameObject& icon) const {
        return icon.transform().GetChild(0).gameObject().GetComponent<Image>()->fillAmount();
    }

    testing_support::TempFolder folder;
    std::unique_ptr<engine::PreferenceStore> store = std::make_unique<engine::PreferenceStore>(folder.path());
    World world;

    // The hand and what it carries.
    GameObject* hand = nullptr;
    SnakeController* snake = nullptr;
    DragTranslator* drag = nullptr;
    PlayerMovement* steering = nullptr;
    BoxCollider* handVolume = nullptr;
    Rigidbody* handBody = nullptr;
    GameObject* chainHolder = nullptr;  // m_BodyParts
    GameObject* passedDonuts = nullptr;

    // The cash label and its pop-ups.
    GameObject* canvas = nullptr;
    GameObject* cashPanel = nullptr;
    Text* cashText = nullptr;
    Text* fpsLabel = nullptr;
    ObjectPool* pool = nullptr;

    // The track and the finish.
    GameObject* floor = nullptr;
    GameObject* testCube = nullptr;
    GameObject* character = nullptr;  // children: 0 body (an Animator; holds the face), 1 hat,
                                      // 2 finish effects, 3 camera target, 4 block holder (its child 0
                                      // is the layout)
    GameObject* face = nullptr;       // child 0: the completion text
    SkinnedMeshRenderer* faceSkin = nullptr;

    // Magnet, shield and their icons.
    GameObject* magnet = nullptr;
    MagnetScript* magnetScript = nullptr;
    BoxCollider* magnetArea = nullptr;
    ParticleSystem* magnetParticle = nullptr;
    GameObject* magnetIcon = nullptr;
    GameObject* shieldIcon = nullptr;

    // The camera and the scene controller.
    GameObject* cameraObject = nullptr;
    orb_advancedCamFollow* follow = nullptr;
    GameManager* manager = nullptr;
    AudioSource* effects = nullptr;
    AudioClipPtr stackAdd = std::make_shared<AudioClip>("s_stackAdd", 22050, std::vector<float>(64, 0.0f));

private:
    GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
        return world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
    // A UI object with a layout under `parent`.
    GameObject& MakeUi(const std::string& name, GameObject* parent) {
        GameObject& obj = Make(name, parent);
        RectTransform::Of(obj);
        return obj;
    }

    void BuildCamera() {
        cameraObject = &Make("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 11, -7});
        cameraObject->AddComponent<Camera>();
        follow = &cameraObject->AddComponent<orb_advancedCamFollow>();
    }

    void BuildHand() {
        hand = &Make("Hand");
        hand->SetTag("Player");
        snake = &hand->AddComponent<SnakeController>();
        // The translator moves first so that the steering clamps what it did.
        drag = &hand->AddComponent<DragTranslator>();
        steering = &hand->AddComponent<PlayerMovement>();
        handVolume = &hand->AddComponent<BoxCollider>(vec3(2, 1, 1), vec3(0), true);
        handBody = &hand->AddComponent<Rigidbody>();
        handBody->isKinematic = true;
        handBody->useGravity = false;
        chainHolder = &Make("BodyParts");
        passedDonuts = &Make("PassedDonuts");
        snake->m_BodyParts = chainHolder;
        snake->passedDonuts = passedDonuts;
    }

    void BuildCanvas() {
        canvas = &MakeUi("Canvas", nullptr);
        canvas->AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
        cashPanel = &MakeUi("CashPanel", canvas);
        cashText = &MakeUi("CashText", cashPanel).AddComponent<Text>();
        fpsLabel = &MakeUi("Fps", canvas).AddComponent<Text>();
        snake->m_cashText = cashText;
        snake->fpsMeter = fpsLabel;

        GameObject& poolObject = Make("ObjectPool");
        pool = &poolObject.AddComponent<ObjectPool>();
        pool->objectToPool = PopupTemplate();
        pool->amountToPool = kPoolSize;
    }

    void BuildTrack() {
        floor = &Make("Floor");
        floor->AddComponent<BoxCollider>(vec3(10, 1, kFloorEnd), vec3(0, -0.5f, kFloorEnd / 2));
        testCube = &Make("TestCube");
        testCube->transform().SetPosition({0, 2, kFloorEnd});
    }

    void BuildFinishCharacter() {
        character = &Make("Character");
        character->transform().SetPosition({0, 0, kFloorEnd});
        GameObject& body = Make("Body", character);
        body.AddComponent<Animator>();
        face = &Make("Face", &body);
        face->SetTag("Face");
        faceSkin = &face->AddComponent<SkinnedMeshRenderer>();
        faceSkin->SetBlendShapes({"Mouth", "Blink", "SquidMouth"});
        Make("CompletionText", face).AddComponent<Text>();
        Make("Hat", character);
        Make("FinishEffects", character);
        Make("CamTarget", character);
        Make("BlockLayout", &Make("Blocks", character));
    }

    void BuildMagnetAndIcons() {
        magnet = &Make("Magnet");
        magnetScript = &magnet->AddComponent<MagnetScript>();
        magnetScript->Snake = hand;
        magnetArea = &magnet->AddComponent<BoxCollider>(vec3(10, 2, 4), vec3(0, 0, 6), true);
        magnetArea->SetEnabled(false);  // as the level set-up leaves it
        snake->MagnetObject = magnet;
        magnetParticle = &Make("MagnetParticle").AddComponent<ParticleSystem>();
        magnetParticle->main.playOnAwake = false;
        snake->MagnetParticle = magnetParticle;

        GameObject& hud = MakeUi("Hud", nullptr);
        hud.AddComponent<Canvas>();
        magnetIcon = &MakeIcon("MagnetImg", hud);
        shieldIcon = &MakeIcon("ShieldImg", hud);
        snake->MagnetImg = magnetIcon;
        snake->ShieldImg = shieldIcon;
    }

    GameObject& MakeIcon(const std::string& name, GameObject& hud) {
        GameObject& icon = MakeUi(name, &hud);
        icon.AddComponent<Image>();
        Image& fill = MakeUi("Fill", &icon).AddComponent<Image>();
        fill.type = Image::Type::Filled;
        fill.fillMethod = Image::FillMethod::Radial360;
        return icon;
    }

    // Shape templates, hands, materials and the block template the swaps and the finish use.
    void BuildLooks() {
        const char* shapes[kShapes] = {"Dounut_Round", "Dounut_Octa", "Dounut_Heart",   "Dounut_Star",
                                       "Dounut_Square", "Dounut_Classic", "Dounut_FromDough", "Dounut_Loose"};
        for (const char* name : shapes) snake->changePrefab.push_back(DonutTemplate(name));
        snake->donutMaterial = {Material::Create("DonutPlain"), Material::Create("DonutFried")};
        snake->boxMaterial = Material::Create("Box");
        snake->boxTexture = {"box_0", "box_1", "box_2"};
        snake->blockColors = {Material::Create("Block0"), Material::Create("Block1"), Material::Create("Block2")};
        snake->multiplyPref = BlockTemplate();
        GameObject& models = Make("HandModels");
        for (int i = 0; i < kHands; ++i) {
            snake->handPrefab.emplace_back(&Make("HandModel_" + std::to_string(i), &models));
            snake->handMaterial.push_back(Material::Create("Hand_" + std::to_string(i)));
            snake->handTrailMaterial.push_back(Material::Create("Trail_" + std::to_string(i)));
        }
        GameObject& back = Make("HandBack", &models);
        back.AddComponent<MeshRenderer>();
        back.AddComponent<TrailRenderer>();
        snake->handBack = &back;
    }

    // The scene controller, woken with every HUD object it may touch but disabled, and a sound
    // player with sound on so tests can see which effect played.
    void BuildSceneController() {
        GameObject& sound = Make("SoundManager");
        effects = &sound.AddComponent<AudioSource>();
        sound.AddComponent<SoundManager>().EffectsSource = effects;

        GameObject& managerObject = Make("GameManager");
        manager = &managerObject.AddComponent<GameManager>();
        manager->SetEnabled(false);
        manager->mainCam = cameraObject->GetComponent<Camera>();
        manager->PlayerController = snake;
        manager->PlayerMovement = steering;
        manager->Snake = hand;
        manager->cameraTarget = &Make("CameraTarget");
        manager->donutTop = DonutTemplate("Dounut_Start");
        for (int i = 0; i < 4; ++i) manager->donutMaterials.push_back(Material::Create("Glaze_" + std::to_string(i)));
        manager->s_stackAdd = stackAdd;

        GameObject& hud = MakeUi("GameHud", nullptr);
        hud.AddComponent<Canvas>();
        for (auto field : {&GameManager::button_Store, &GameManager::button_dailyReward, &GameManager::button_Name,
                           &GameManager::button_CloseMrec, &GameManager::ui_Store, &GameManager::ui_levelFail,
                           &GameManager::ui_swipe, &GameManager::ui_tutorialSwipe, &GameManager::ui_BonusPlayUI,
                           &GameManager::ui_winMultiplier, &GameManager::ui_unlockShape, &GameManager::ui_claimDonut,
                           &GameManager::ui_exitPanel, &GameManager::ui_settingButton, &GameManager::ui_SettingPanel,
                           &GameManager::ui_popupPanel, &GameManager::ui_DrawPanel, &GameManager::ui_IncreaseSpeed,
                           &GameManager::ui_IncreaseScore, &GameManager::ui_Shield, &GameManager::ui_NoInternetPanel,
                           &GameManager::speedAdButton, &GameManager::scoreAdButton, &GameManager::shieldAdButton,
                           &GameManager::PriceSpeed, &GameManager::PriceScore, &GameManager::PriceShield})
            manager->*field = &MakeUi("HudObject", &hud);
        for (auto field : {&GameManager::hapticImage, &GameManager::soundImage, &GameManager::musicImage}) {
            GameObject& image = MakeUi("SettingImage", &hud);
            MakeUi("On", &image);
            MakeUi("Off", &image);
            manager->*field = &image;
        }
        GameObject& coin = MakeUi("Coin", &hud);
        MakeUi("Icon", &coin);
        MakeUi("Balance", &coin).AddComponent<Text>();
        manager->ui_coin = &coin;
        manager->levelText = &MakeUi("LevelText", &hud).AddComponent<Text>();
        GameObject& magnetButton = MakeUi("MagnetButton", &hud);
        for (int i = 0; i < 4; ++i) MakeUi("Face_" + std::to_string(i), &magnetButton);
        manager->ui_magnetButton = &magnetButton;
        GameObject& levelMenu = MakeUi("LevelMenu", &hud);
        manager->levelMenuBar = &MakeUi("Bar", &MakeUi("BarFrame", &levelMenu)).AddComponent<Image>();
        manager->ui_levelMenu = &levelMenu;
        GameObject& daily = MakeUi("DailyRewardHolder", &hud);
        manager->ui_dailyRewardPanel = &MakeUi("DailyRewardPanel", &daily);
        for (auto field : {&GameManager::priceSpeedText, &GameManager::priceScoreText, &GameManager::priceShieldText})
            manager->*field = &MakeUi("PriceText", &hud).AddComponent<Text>();
    }
};

}  // namespace chain_test
