#pragma once
// Jitters the camera's rotation in a shake whose amplitude decays by a fixed percentage per
// physics step. The follow component may apply the shake itself after placing the camera.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Game {

class orb_cameraShake : public engine::Component {
public:
    // The follow component applies the shake; this component's own step then does nothing.
    bool managedExternally = false;
    bool shake_x = true;
    bool shake_y = true;
    bool shake_z = true;
    // Percentage of the amplitude kept after each step.
    int duration = 93;

    // Takes the camera's placed rotation as the one to return to.
    void Awake() override;
    // Returns the camera to the captured rotation and jitters it, unless the follow does that.
    void FixedUpdate() override;

    // A shake of 0.3 degrees (a donut cut or sold).
    void LittleShake() { Shake(0.3f); }
    // A shake of 0.8 degrees.
    void MediumShake() { Shake(0.8f); }
    // A shake of 1.5 degrees (an obstacle hit).
    void BigShake() { Shake(1.5f); }
    // Restarts the shake at `magnitude` degrees around the camera's rotation now.
    void Shake(float magnitude);
    // Turns the camera by one random jitter and decays the amplitude; nothing once it has died out.
    void ApplyShake();
    // Makes the identity the rotation the shake returns to.
    void ResetRotation();

    float magnitude() const { return shakeMagnitude; }

private:
    float shakeMagnitude = 0;
    // Until a shake is asked for, the shake returns the camera to where the scene placed it.
    engine::quat initialRotation = engine::math::kIdentity;
};

}  // namespace Game
