#pragma once
// The gameplay scene with donuts built from the chain's own shape templates (content's donut
// tree, in the child order of DonutChildren), dressed with the decorations a test asks for before
// they wake. The chain, the scene controller's donut materials and clips, the camera shake and
// the sound player are the scene's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "game/camera/orb_cameraShake.h"
#include "game/core/GameConstants.h"
#include "game/decoration/DonutChildren.h"
#include "game/decoration/SnakeBody.h"
#include "game/flow/GameManager.h"
#include "tests/support/GameplayScene.h"

namespace decoration_test {

using namespace engine;
using Game::DonutLayer;
using Game::GameConstants;
using Game::SnakeBody;
using Game::SnakeController;

// Child indices of a donut, as the game addresses them.
enum DonutChild {
    kCream = Game::DonutChildren::kCream,
    kSprinkles = Game::DonutChildren::kSprinkles,
    kBunties = Game::DonutChildren::kBunties,
    kJuiceHolder = Game::DonutChildren::kJuice,
    kNuts = Game::DonutChildren::kNuts,
    kSugar = Game::DonutChildren::kSugar,
    kCherry = Game::DonutChildren::kCherry,
    kKivi = Game::DonutChildren::kKivi,
    kPine = Game::DonutChildren::kPine,
    kPlate = Game::DonutChildren::kPlate
};

// The decoration visuals a template shows when it is built. The donut sits on its plate, so a
// test sees what the donut itself does with the plate when it wakes.
struct Visuals {
    std::set<DonutChild> on;
    bool bottomJuice = false;
    bool topJuice = false;
    bool plate = true;
};

class DecorationTest : public testing_support::GameplayScene {
protected:
    DecorationTest() {
        LoadGameplay();
        RemoveStartingDonut();
        chain = &Chain();
        // The chain takes no part in the frame here: the tests call into it directly.
        chain->SetEnabled(false);
        manager = &Manager();
        shake = &CameraShake();
        effects = &Effects();
        doughMaterial = chain->donutMaterial[0];
        GameConstants::Sound = true;
    }

    // Content's round donut under the name `name`, showing `visuals`.
    Template DonutTemplate(const std::string& name, Visuals visuals = {}) const {
        const Template shape = chain->changePrefab[Game::DonutShapes::kDefaultShape];
        return Template(name, [shape, visuals](GameObject& root) {
            shape.Build(root);
            Transform& t = root.transform();
            for (DonutChild c : {kCream, kSprinkles, kBunties, kNuts, kSugar, kCherry, kKivi, kPine})
                t.GetChild(c).gameObject().SetActive(visuals.on.count(c) > 0);
            t.GetChild(kPlate).gameObject().SetActive(visuals.plate);
            Transform& juice = t.GetChild(kJuiceHolder);
            juice.GetChild(Game::DonutChildren::kBottomJuice).gameObject().SetActive(visuals.bottomJuice);
            juice.GetChild(Game::DonutChildren::kTopJuice).gameObject().SetActive(visuals.topJuice);
        });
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

    MaterialPtr doughMaterial;
    SnakeController* chain = nullptr;
    Game::GameManager* manager = nullptr;
    Game::orb_cameraShake* shake = nullptr;
    AudioSource* effects = nullptr;
};

}  // namespace decoration_test
