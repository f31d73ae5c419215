#pragma once
// A main camera in a fresh world stepped one physics step per frame, with helpers to add the
// camera components, to place targets and to give the scene controller the camera reads.
// The camera's components are tested on a bare camera rather than on the gameplay scene's: there
// the chain and the level controller set the follow's targets, offsets and distances as the run
// goes, which would hide the follow's own arithmetic, and some cases need a world with no scene
// controller at all. The gameplay scene's camera wiring is checked by the chain and flow tests.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "game/camera/orb_advancedCamFollow.h"
#include "game/camera/orb_cameraShake.h"
#include "game/flow/GameManager.h"

namespace camera_test {

using namespace engine;
using Game::GameManager;
using Game::orb_advancedCamFollow;
using Game::orb_cameraShake;

class CameraRig : public ::testing::Test {
protected:
    CameraRig() {
        GameManager::ResetStatics();
        Debug::Clear();
        world.frameTime = 0.02f;
        cameraObject.SetTag("MainCamera");
    }
    ~CameraRig() override { GameManager::ResetStatics(); }

    // The scene controller whose moveCamera and gameSetting the camera reads. It sits on an
    // inactive object, so it never wakes and sets up no level.
    GameManager& SceneController() {
        if (!GameManager::inst) {
            GameObject& holder = world.CreateGameObject("GameManager");
            holder.SetActive(false);
            GameManager::inst = &holder.AddComponent<GameManager>();
        }
        return *GameManager::inst;
    }

    // The follow component with the behaviours that get in the way of a plain test turned off.
    orb_advancedCamFollow& AddFollow(float laziness = 1) {
        auto& follow = cameraObject.AddComponent<orb_advancedCamFollow>();
        follow.laziness = laziness;
        follow.firstFrameWithoutDamping = false;
        follow.followTargetsCenter = false;
        return follow;
    }
    orb_cameraShake& AddShake() { return cameraObject.AddComponent<orb_cameraShake>(); }

    // A target at `position`, with a box volume of `boxSize` when one is given.
    Transform& MakeTarget(vec3 position, std::optional<vec3> boxSize = std::nullopt) {
        GameObject& obj = world.CreateGameObject("target");
        obj.transform().SetPosition(position);
        if (boxSize) obj.AddComponent<BoxCollider>(*boxSize);
        return obj.transform();
    }

    void StepPhysics(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Frame(0.02f);
    }
    vec3 cameraPosition() const { return cameraObject.transform().position(); }
    quat cameraRotation() const { return cameraObject.transform().rotation(); }

    World world;
    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
};

// Whether two rotations are the same turn, whichever sign the quaternions carry.
inline bool SameRotation(const quat& a, const quat& b, float tolerance = 1e-6f) {
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < tolerance;
}

}  // namespace camera_test
