#include "content/GameplayScene.h"

#include <cstdio>
#include <memory>
#include <string>

#include "content/AdScreenBuilder.h"
#include "content/ContentMaterials.h"
#include "content/DonutTemplates.h"
#include "content/GameClips.h"
#include "content/HandFollower.h"
#include "content/HandTemplates.h"
#include "content/HudBuilder.h"
#include "content/ObjectBuilder.h"
#include "content/PopupTemplates.h"
#include "content/TrackVolumes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FieldOfViewFit.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/input/DragTranslator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdScreen.h"
#include "game/camera/orb_advancedCamFollow.h"
#include "game/camera/orb_cameraShake.h"
#include "game/chain/MagnetScript.h"
#include "game/chain/ObjectPool.h"
#include "game/chain/PlayerMovement.h"
#include "game/chain/SnakeController.h"
#include "game/flow/FailLevelImpact.h"
#include "game/flow/GameManager.h"
#include "game/flow/PauseWhileShown.h"
#include "game/flow/RunPace.h"
#include "game/flow/SoundManager.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::vec3;
using Materials = std::shared_ptr<const ContentMaterials>;

constexpr int kPopupsPooled = 20;
// The camera's vertical angle in a wide window, and the least angle across a narrow one.
constexpr float kFieldOfView = 60;
constexpr float kLeastHorizontalFieldOfView = 50;
constexpr float kMagnetLength = 12;

void AddKinematicBody(GameObject& obj) {
    obj.AddComponent<engine::Rigidbody>().isKinematic = true;
}

// The sound player and the pop-up pool live for the whole run: only the first scene copy makes
// them (later copies would only remove themselves again). Returns the pool.
ObjectPool& BuildRunServices(engine::World& world) {
    if (!SoundManager::Instance) {
        GameObject& obj = world.CreateGameObject("SoundManager");
        auto& effects = obj.AddComponent<engine::AudioSource>();
        effects.playOnAwake = false;
        auto& music = obj.AddComponent<engine::AudioSource>();
        music.playOnAwake = false;
        music.loop = true;
        auto& sound = obj.AddComponent<SoundManager>();
        sound.EffectsSource = effects;
        sound.MusicSource = music;
    }
    if (ObjectPool::SharedInstance) return *ObjectPool::SharedInstance;
    auto& pool = world.CreateGameObject("ObjectPool").AddComponent<ObjectPool>();
    pool.amountToPool = kPopupsPooled;
    return pool;
}

struct CameraRig {
    engine::Camera& camera;
    orb_advancedCamFollow& follow;
};

CameraRig BuildCamera(engine::World& world) {
    GameObject& obj = world.CreateGameObject("Main Camera");
    obj.SetTag("MainCamera");
    obj.transform().SetPosition({0, 11, -7});
    obj.transform().SetEulerAngles({30, 0, 0});
    auto& camera = obj.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    // A tall phone window would show too little of the track's width at that angle: the hand
    // steered against a side would leave the picture, since the camera follows it only part way.
    auto& fit = obj.AddComponent<engine::FieldOfViewFit>();
    fit.verticalFieldOfView = kFieldOfView;
    fit.horizontalFieldOfView = kLeastHorizontalFieldOfView;
    obj.AddComponent<orb_cameraShake>();
    auto& follow = obj.AddComponent<orb_advancedCamFollow>();
    follow.laziness = 8;
    follow.followTargetsCenter = false;
    return {camera, follow};
}

void BuildLight(engine::World& world) {
    GameObject& obj = world.CreateGameObject("Directional Light");
    obj.transform().SetEulerAngles({50, -30, 0});
    obj.AddComponent<engine::Light>().intensity = 1.1f;
}

struct HandRig {
    GameObject& hand;
    SnakeController& controller;
    PlayerMovement& movement;
};

// The hand: steering, chain controller and its own trigger volume, and no children, so the
// starting donut becomes its child 0.
HandRig BuildHand(engine::World& world, engine::Camera& camera) {
    GameObject& hand = world.CreateGameObject("Snake");
    hand.SetTag("Player");
    // The drag translator moves in Update before the steering clamps the result.
    auto& drag = hand.AddComponent<engine::DragTranslator>();
    drag.camera = camera;
    drag.keysSpeed = 8;
    auto& controller = hand.AddComponent<SnakeController>();
    auto& movement = hand.AddComponent<PlayerMovement>();
    movement.PlayerController = controller;
    movement.xLimit = TrackLimits::kSteerHalfWidth;
    hand.AddComponent<engine::BoxCollider>(vec3(1.6f, 1.0f, 1.6f), vec3(0, 0.5f, 0), true);
    AddKinematicBody(hand);
    hand.AddComponent<engine::BlobShadow>();
    return {hand, controller, movement};
}

// The hand's looks and the cash canvas ride on an object of their own that follows the hand.
void BuildHandLooks(engine::World& world, HandRig& rig, const ContentMaterials& materials) {
    GameObject& visual = world.CreateGameObject("HandVisual");
    visual.AddComponent<HandFollower>().target = rig.hand.transform();
    HandVisual looks = BuildHandVisual(visual, materials, ContentMaterials::kHands - 1);
    WorldHud hud = BuildWorldCanvas(visual);
    SnakeController& c = rig.controller;
    c.handObj = visual;
    c.handPrefab = looks.variants;
    c.handBack = looks.back;
    c.m_cashText = hud.cashText;
    c.canvasObj = hud.canvas;
    c.MagnetImg = hud.MagnetImg;
    c.ShieldImg = hud.ShieldImg;
}

void BuildMagnet(engine::World& world, HandRig& rig, const ContentMaterials& materials) {
    GameObject& area = world.CreateGameObject("MagnetArea");
    auto& box = area.AddComponent<engine::BoxCollider>(vec3(2 * TrackLimits::kSteerHalfWidth, 2, kMagnetLength),
                                                       vec3(0, 0, kMagnetLength / 2), true);
    box.SetEnabled(false);
    AddKinematicBody(area);
    area.AddComponent<MagnetScript>().Snake = rig.hand;
    rig.controller.MagnetObject = area;

    GameObject& particle = world.CreateGameObject("MagnetParticle");
    rig.controller.MagnetParticle = AddBurst(particle, materials.magnetGlow, 40);
}

void WireTemplates(SnakeController& c, const Materials& materials) {
    c.changePrefab = MakeDonutShapes(materials);
    c.boxPref = c.changePrefab[DonutShapes::kPacked];
    c.multiplyPref = MakeMultiplierBlock(materials);
    c.donutMaterial = {materials->dough, materials->friedDough};
    c.blockColors = materials->blockColors;
    c.handMaterial = materials->hands;
    c.handTrailMaterial = materials->handTrails;
    c.boxMaterial = materials->box;
    c.boxTexture = materials->boxTextures;
}

std::string LevelName(const char* prefix, std::size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "%s_%02zu", prefix, index + 1);
    return name;
}

GameObject& BuildLevelGroup(engine::World& world, const char* groupName, const char* prefix,
                            const std::vector<LevelLayout>& layouts) {
    GameObject& group = world.CreateGameObject(groupName);
    for (std::size_t i = 0; i < layouts.size(); ++i) BuildLevel(layouts[i], group.transform(), LevelName(prefix, i));
    return group;
}

void WireClips(GameManager& m) {
    const GameClips& clips = GetGameClips();
    m.s_buttonClick = clips.s_buttonClick;
    m.s_knifeCut = clips.s_knifeCut;
    m.s_stackAdd = clips.s_stackAdd;
    m.s_levelComplete = clips.s_levelComplete;
    m.s_levelFail = clips.s_levelFail;
    m.s_music = clips.s_music;
    m.s_chewingSound = clips.s_chewingSound;
    m.s_pass = clips.s_pass;
    m.s_fry = clips.s_fry;
    m.s_thief = clips.s_thief;
}

// What holds the run's pace: the exit panel and a full-screen ad stop it (and the drag does not
// steer a stopped run), and a fatal hit slows it for a beat with a burst before the fail card
// comes in.
void BuildRunPace(engine::World& world, GameManager& manager, HandRig& rig, const ContentMaterials& materials,
                  AdScreen& ads) {
    auto& pace = manager.gameObject().AddComponent<RunPace>();
    for (GameObject* stopping : {manager.ui_exitPanel.get(), ads.fullScreen.get()}) {
        auto& pause = stopping->AddComponent<PauseWhileShown>();
        pause.pace = pace;
        pause.heldInputs = {rig.hand.GetComponent<engine::DragTranslator>()};
    }

    GameObject& fail = *manager.ui_levelFail;
    auto& impact = fail.AddComponent<FailLevelImpact>();
    impact.pace = pace;
    impact.dim = fail.GetComponent<engine::Image>();
    impact.card = fail.transform().GetChild(0).gameObject();
    GameObject& burst = world.CreateGameObject("HitBurst");
    engine::ParticleSystem& sparks = AddBurst(burst, materials.hitSpark, 90);
    // Bigger and faster than a gate's sparkle: it has to read through the big shake.
    sparks.main.startSpeed = {4.0f, 8.0f};
    sparks.main.startSize = {0.2f, 0.35f};
    impact.burst = sparks;
}

}  // namespace

void BuildGameplayScene(engine::World& world, const LevelLibrary& levels) {
    auto materials = std::make_shared<const ContentMaterials>(ContentMaterials::Make());
    // Awake order follows creation order: the sound player must be there when the level
    // controller restores the music setting.
    ObjectPool& popups = BuildRunServices(world);
    CameraRig cameraRig = BuildCamera(world);
    BuildLight(world);

    HandRig rig = BuildHand(world, cameraRig.camera);
    BuildHandLooks(world, rig, *materials);
    GameObject& bodyParts = world.CreateGameObject("BodyParts");
    rig.controller.m_BodyParts = bodyParts;
    rig.controller.passedDonuts = world.CreateGameObject("PassedDonuts");
    BuildMagnet(world, rig, *materials);
    WireTemplates(rig.controller, materials);
    cameraRig.follow.targets = {rig.hand.transform(), bodyParts.transform()};

    GameObject& cameraTarget = world.CreateGameObject("CameraTarget");
    cameraTarget.transform().SetPosition({0, 0, 4});
    GameObject& regular = BuildLevelGroup(world, "Levels", "Level", levels.levels);
    GameObject& bonus = BuildLevelGroup(world, "BonusLevels", "Bonus", levels.bonusLevels);

    GameObject& managerObj = world.CreateGameObject("GameManager");
    auto& manager = managerObj.AddComponent<GameManager>();
    rig.controller.fpsMeter = BuildHud(world, manager);
    // The pool outlives the scene; its pop-ups are made afresh for each level, under this HUD's title.
    popups.objectToPool = MakeCashPopup(engine::RectTransform::Of(*manager.ui_levelMenu));
    BuildRunPace(world, manager, rig, *materials, BuildAdScreens(world));
    manager.mainCam = cameraRig.camera;
    manager.PlayerController = rig.controller;
    manager.PlayerMovement = rig.movement;
    manager.Snake = rig.hand;
    manager.Levels = regular;
    manager.BonusLevels = bonus;
    manager.cameraTarget = cameraTarget;
    manager.donutTop = MakeStartingDonut(materials);
    manager.donutMaterials = materials->juices;
    WireClips(manager);
}

}  // namespace Game
