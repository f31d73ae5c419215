#pragma once
// The gameplay scene around the hand, for tests of the chain: the scene the program builds from
// content, with the level set up and the level menu up. The level's track keeps only its floor
// and the finish character, and the donut the level put on the hand is taken away, so each test
// meets only the encounters and builds only the chain it sets up itself (the level's own would
// reach the donuts the tests place along the start of the track). The members are what the chain
// and the scene controller hold, found as the game finds them.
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
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/input/DragTranslator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/orb_advancedCamFollow.h"
#include "game/chain/MagnetScript.h"
#include "game/chain/ObjectPool.h"
#include "game/chain/PlayerMovement.h"
#include "game/chain/SnakeController.h"
#include "game/core/GameConstants.h"
#include "game/decoration/DonutChildren.h"
#include "game/decoration/SnakeBody.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "tests/support/GameplayScene.h"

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
using Game::ResetGameStatics;

// Whether two rotations turn every vector the same way, whichever sign the quaternions carry.
inline bool SameOrientation(const quat& a, const quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

class ChainRig : public testing_support::GameplayScene {
protected:
    static constexpr float kStep = kFrame;

    ChainRig() {
        LoadGameplay();
        RemoveStartingDonut();
        snake = &Chain();
        ClearTrack();
        hand = &snake->gameObject();
        drag = hand->GetComponent<DragTranslator>();
        steering = hand->GetComponent<PlayerMovement>();
        handVolume = hand->GetComponent<BoxCollider>();
        handBody = hand->GetComponent<Rigidbody>();
        chainHolder = snake->m_BodyParts.get();
        passedDonuts = snake->passedDonuts.get();

        canvas = snake->canvasObj.get();
        cashText = snake->m_cashText.get();
        cashPanel = &cashText->transform().parent()->gameObject();
        fpsLabel = snake->fpsMeter.get();
        pool = &Pool();
        poolSize = pool->amountToPool;

        floor = &snake->floorCollider->gameObject();
        floorEnd = snake->floorCollider->bounds().max().z;
        testCube = snake->mouth.get();
        face = snake->m_Face.get();
        faceSkin = snake->m_FaceSkin.get();
        character = &face->transform().parent()->parent()->gameObject();

        magnet = snake->MagnetObject.get();
        magnetScript = magnet->GetComponent<MagnetScript>();
        magnetArea = magnet->GetComponent<BoxCollider>();
        magnetParticle = snake->MagnetParticle.get();
        magnetIcon = snake->MagnetImg.get();
        shieldIcon = snake->ShieldImg.get();

        cameraObject = &MainCamera();
        follow = cameraObject->GetComponent<orb_advancedCamFollow>();
        manager = &Manager();
        effects = &Effects();
        stackAdd = manager->s_stackAdd;
    }

    // Switches off everything of the running level but its floor and the finish character, and
    // forgets the loose donuts the level set-up collected.
    void ClearTrack() {
        const Transform& floorT = snake->floorCollider->transform();
        const Transform& characterT = *snake->m_Face->transform().parent()->parent();
        for (Transform* part : Manager().activeLevel->transform().children()) {
            const bool keep = floorT.IsChildOf(*part) || characterT.IsChildOf(*part);
            if (!keep) part->gameObject().SetActive(false);
        }
        snake->donuts.clear();
    }

    // --- stepping
    // Steps whole frames until `seconds` of game time have passed since the world began.
    void StepTo(double seconds) {
        while (world.time().timeAsDouble() + 1e-6 < seconds) world.Frame(kStep);
    }
    double now() const { return world.time().timeAsDouble(); }

    // --- donuts
    // The chain's own round donut under the name `name`.
    Template DonutTemplate(const std::string& name) const {
        return Template(name, [shape = snake->changePrefab[Game::DonutShapes::kDefaultShape]](GameObject& root) {
            shape.Build(root);
        });
    }
    // A loose donut at `position` worth `price`, not yet in the chain.
    GameObject& MakeDonut(vec3 position, int price = 1, const std::string& tag = "Untagged") {
        GameObject& donut = world.Instantiate(DonutTemplate("Dounut_Test"), position);
        donut.GetComponent<SnakeBody>()->m_price = price;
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

    // The pop-ups the pool holds, and where the level's floor ends.
    int poolSize = 0;
    float floorEnd = 0;

    float magnetCentreZ() const { return magnetArea->center().z; }
    vec2 Anchored(GameObject& obj) const { return RectTransform::Of(obj).anchoredPosition(); }
    float Fill(GameObject& icon) const {
        return icon.transform().GetChild(0).gameObject().GetComponent<Image>()->fillAmount();
    }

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
    GameObject* character = nullptr;  // the finish character, the face's grandparent
    GameObject* face = nullptr;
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
    AudioClipPtr stackAdd;
};

}  // namespace chain_test
