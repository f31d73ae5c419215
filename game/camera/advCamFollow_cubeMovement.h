#pragma once
// Test harness for the follow camera: drives a cube with the keyboard, shakes the main camera on
// keys and "shake" volumes, and switches the camera between three presets.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Game {

class advCamFollow_cubeMovement : public engine::Component {
public:
    bool StartWithPreset1 = true;

    // Takes the body, records the players' positions and loads preset 1 if asked.
    void Start() override;
    // Reads the steering, jump, shake, preset and reset keys.
    void Update() override;
    // A "shake" volume gives a big shake and is removed.
    void OnTriggerEnter(engine::Collider& other) override;

    // Puts the main camera's follow and shake components in preset 1, 2 or 3.
    void LoadPreset(int preset);
    // Puts the player objects back where they were when the harness started.
    void ResetPlayers();

private:
    // Shakes the main camera by `magnitude` degrees, if it has a shake component.
    void ShakeCamera(float magnitude);

    engine::Ref<engine::Rigidbody> body;
    // Far enough in the past that the first jump is never refused.
    float lastJumpTime = -1e9f;
    std::array<engine::vec3, 3> playerStartPositions{};
    int playerCount = 0;
};

}  // namespace Game
