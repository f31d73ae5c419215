#pragma once
// Keeps the gameplay camera behind and above a set of targets: the goal is the centre of the
// targets' volumes pulled back along z, approached lazily each physics step, with a fixed downward
// pitch and, optionally, the camera turned to look at the centre and the shake applied on top.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class Camera;
class Transform;
}  // namespace engine

namespace Game {

class orb_cameraShake;

class orb_advancedCamFollow : public engine::Component {
public:
    // End-of-level view: a fixed pitch of 25 degrees whatever the layout.
    bool endView = false;
    // The followed objects. The first two entries are always read, so the scene gives at least two.
    std::vector<engine::Ref<engine::Transform>> targets{nullptr, nullptr};
    // Each step closes 1/laziness of the gap to the goal.
    float laziness = 10;
    // The least distance behind the centre along z.
    float minDistance = 10;
    // Keep the centre inside the camera's own box collider.
    bool useLimits = false;
    // Turn the camera to look at the centre of the targets.
    bool followTargetsCenter = true;
    // Jump straight to the goal on the first step.
    bool firstFrameWithoutDamping = true;
    // The next step is the first one.
    bool isFirstFrame = true;
    // This component applies the shake after placing the camera.
    bool manageCamShake = false;
    // Added to the goal.
    engine::vec3 generalOffset{0, 0, 0};

    // Reads the screen, checks the limits and takes over the shake when it centres the camera.
    void Start() override;
    // Moves the camera one lazy step towards its goal, pitches it and applies the shake.
    void FixedUpdate() override;

    // Finds the centre of the targets (clamped to the limits when they are on) for this step.
    void CalculateCenterAndDistance();

private:
    void CalculateScreenLimits();
    void CalculateAspectRatio();
    void ClampCenterToLimits();
    engine::Transform* Target(std::size_t index) const;

    float greatestDistance = 1;
    engine::vec3 center{0, 0, 0};
    engine::Ref<engine::BoxCollider> limits;
    // World y and x of the screen's lower-left corner (up, left) and upper-right corner (down, right).
    float screen_up = 0;
    float screen_down = 0;
    float screen_left = 0;
    float screen_right = 0;
    engine::vec3 whereCameraShouldBe{0, 0, 0};
    float aspectRatio = 1;
    float tanFieldOfView = 1;
    engine::Ref<orb_cameraShake> shakeScript;
    bool warningAlreadyShown = false;
    engine::Ref<engine::Camera> camera_;
};

}  // namespace Game
