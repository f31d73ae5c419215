#pragma once
// A fresh world with the little of the gameplay scene that donuts and gates reach (the chain
// controller, the scene controller with its donut materials, the main camera with its shake), and
// donuts built from templates with the child order the whole game uses:
//   0 m_cream, 1 m_sprinkles, 2 m_bunties, 3 juice holder (always active; child 0 m_bottom_juice,
//   child 1 m_top_juice, each with its mesh; juiceParticle on the holder), 4 m_nuts, 5 m_sugar,
//   6 m_cherry, 7 m_kivi, 8 m_pine, 9 donutPlate.
// The root carries the dough mesh, a trigger sphere, a kinematic body and SnakeBody.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/camera/orb_cameraShake.h"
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
#include "tests/support/GameStatics.h"
#include "tests/support/TempFolder.h"

namespace decoration_test {

using namespace engine;
using Game::DonutLayer;
using Game::GameConstants;
using Game::SnakeBody;
using Game::SnakeController;

// Child indices of a donut.
enum DonutChild { kCream, kSprinkles, kBunties, kJuiceHolder, kNuts, kSugar, kCherry, kKivi, kPine, kPlate };

// The decoration visuals a template shows when it is built.
struct Visuals {
    std::set<DonutChild> on;
    bool bottomJuice = false;
    bool topJuice = false;
};

using testing_support::ResetGameStatics;

// Builds a donut tree under `root` and wires its SnakeBody.
inline void BuildDonut(GameObject& root, const Visuals& visuals, MaterialPtr dough) {
    World& w = root.world();
    root.AddComponent<MeshRenderer>(Mesh{}, dough);
    root.AddComponent<SphereCollider>(0.5f, vec3(0), true);
    root.AddComponent<Rigidbody>().isKinematic = true;
    auto child = [&](const char* name, bool on) -> GameObject& {
        GameObject& c = w.CreateGameObject(name, &root.transform());
        c.SetActive(on);
        return c;
    };
    auto visual = [&](const char* name, DonutChild index) -> GameObject& {
        return child(name, visuals.on.count(index) > 0);
    };
    SnakeBody& body = root.AddComponent<SnakeBody>();
    body.m_cream = &visual("Cream", kCream);
    body.m_sprinkles = &visual("Sprinkles", kSprinkles);
    body.m_bunties = &visual("Bunties", kBunties);
    GameObject& holder = child("Juice", true);
    body.juiceParticle = &holder.AddComponent<ParticleSystem>();
    GameObject& bottom = w.CreateGameObject("BottomJuice", &holder.transform());
    bottom.SetActive(visuals.bottomJuice);
    GameObject& top = w.CreateGameObject("TopJuice", &holder.transform());
    top.SetActive(visuals.topJuice);
    body.m_bottom_juice = &bottom;
    body.m_top_juice = &top;
    body.m_bottom_mesh = &bottom.AddComponent<MeshRenderer>();
    body.m_top_mesh = &top.AddComponent<MeshRenderer>();
    body.m_nuts = &visual("Nuts", kNuts);
    body.m_sugar = &visual("Sugar", kSugar);
    body.m_cherry = &visual("Cherry", kCherry);
    body.m_kivi = &visual("Kivi", kKivi);
    body.m_pine = &visual("Pine", kPine);
    body.donutPlate = &child("Plate", true);
}

class DecorationTest : public ::testing::Test {
protected:
    DecorationTest() {
        PreferenceStore::SetCurrent(store.get());
        ResetGameStatics();
        Debug::Clear();

        // The chain controller takes no part in the frame here: the tests call into it directly.
        GameObject& hand = world.CreateGameObject("Hand");
        chain = &hand.AddComponent<SnakeController>();
        chain->SetEnabled(false);
        chain->m_BodyParts = &world.CreateGameObject("BodyParts");
        GameObject& canvas = world.CreateGameObject("Canvas");
        GameObject& panel = world.CreateGameObject("CashPanel", &canvas.transform());
        chain->m_cashText = &world.CreateGameObject("CashText", &panel.transform()).AddComponent<Text>();
        chain->canvasObj = &canvas;
        GameObject& magnet = world.CreateGameObject("MagnetArea");
        chain->MagnetObject = &magnet;
        chain->magnetCollider = &magnet.AddComponent<BoxCollider>(vec3(4), vec3(0, 0, 6), true);
        chain->magnetCollider->SetEnabled(false);
        chain->donutMaterial = {Material::Create("Plain"), Material::Create("Fried")};
        for (int i = 0; i < 8; ++i) chain->changePrefab.push_back(DonutTemplate("Dounut_Shape" + std::to_string(i)));

        // The scene controller never runs its own steps here; it only lends materials and clips.
        GameObject& managerObj = world.CreateGameObject("GameManager");
        managerObj.SetActive(false);
        manager = &managerObj.AddComponent<Game::GameManager>();
        manager->PlayerController = chain;
        manager->PlayerMovement = &managerObj.AddComponent<Game::PlayerMovement>();
        for (int i = 0; i < 4; ++i)
            manager->donutMaterials.push_back(
                Material::Create("Juice" + std::to_string(i), Color{0.2f * float(i + 1), 0.1f, 0.3f, 1}));
        Game::GameManager::inst = manager;
        for (auto [clip, name] : {std::pair{&Game::GameManager::s_stackAdd, "stackAdd"}, {&Game::GameManager::s_knifeCut, "knifeCut"},
                                  {&Game::GameManager::s_fry, "fry"}, {&Game::GameManager::s_thief, "thief"},
                                  {&Game::GameManager::s_pass, "pass"}})
            manager->*clip = std::make_shared<AudioClip>(name, 8000, std::vector<float>(80, 0.0f));

        GameConstants::Sound = true;
        GameObject& sound = world.CreateGameObject("SoundManager");
        effects = &sound.AddComponent<AudioSource>();
        effects->playOnAwake = false;
        sound.AddComponent<Game::SoundManager>().EffectsSource = effects;

        GameObject& cam = world.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        shake = &cam.AddComponent<Game::orb_cameraShake>();
    }
    ~DecorationTest() override {
        ResetGameStatics();
        PreferenceStore::SetCurrent(nullptr);
    }

    Template DonutTemplate(const std::string& name, Visuals visuals = {}) const {
        return Template(name, [visuals, dough = doughMaterial](GameObject& root) { BuildDonut(root, visuals, dough); });
    }

    // A donut built from a template named `name` showing `visuals`.
    SnakeBody& MakeDonut(const std::string& name = "Dounut_Round", Visuals visuals = {}) {
        return *world.Instantiate(DonutTemplate(name, visuals)).GetComponent<SnakeBody>();
    }

    // A donut that has joined the chain at the end (as GrowSnake leaves it).
    SnakeBody& ChainDonut(const std::string& name = "Dounut_Round", Visuals visuals = {}) {
        SnakeBody& body = MakeDonut(name, visuals);
        body.is_attached = true;
        chain->BodyParts.push_back(&body.gameObject());
        return body;
    }

    // A trigger box tagged `tag`, placed away from the donuts so that only the contacts a test
    // hands in by hand reach them.
    GameObject& Volume(const std::string& tag, const std::string& name = "Volume") {
        GameObject& obj = world.CreateGameObject(name);
        obj.SetTag(tag);
        obj.transform().SetPosition({0, 0, -100});
        obj.AddComponent<BoxCollider>(vec3(1), vec3(0), true);
        return obj;
    }

    void Enter(SnakeBody& body, GameObject& other) { body.OnTriggerEnter(*other.GetComponent<Collider>()); }
    void Exit(SnakeBody& body, GameObject& other) { body.OnTriggerExit(*other.GetComponent<Collider>()); }

    static GameObject& Child(SnakeBody& body, int index) { return body.transform().GetChild(index).gameObject(); }
    static bool Shows(SnakeBody& body, int index) { return Child(body, index).activeSelf(); }

    int HapticsOf(HapticPattern pattern) const {
        const auto& played = Haptics::state().played();
        return int(std::count_if(played.begin(), played.end(), [&](const HapticEvent& e) { return e.pattern == pattern; }));
    }

    const MaterialPtr& Juice(int index) const { return manager->donutMaterials[index]; }

    // The effect played last (a new one replaces the one playing), or nullptr.
    AudioClipPtr LastEffect() const { return effects->isPlaying() ? effects->clip : nullptr; }

    testing_support::TempFolder folder;
    std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(folder.path());
    World world;
    MaterialPtr doughMaterial = Material::Create("Dough");
    SnakeController* chain = nullptr;
    Game::GameManager* manager = nullptr;
    Game::orb_cameraShake* shake = nullptr;
    AudioSource* effects = nullptr;
};

}  // namespace decoration_test
