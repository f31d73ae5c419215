#pragma once
// Moves its object under the pointer: a drag of the finger becomes the world movement that keeps
// the object under the finger at its depth in front of the camera, limited to the masked axes
// (sideways only by default). Movement ahead is left to game code; the translator only adds its
// own deltas, so both compose. It moves in Update: put it before components that correct the
// result (a clamp to the track).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Camera.h"

namespace engine {

class DragTranslator : public Component {
public:
    // 1 for each world axis the object may move along, 0 for the others.
    vec3 axisMask{1, 0, 0};
    // World movement per unit of "under the finger" movement.
    float sensitivity = 1.0f;
    // Seconds for the object to close about 63% of the way to where the finger put it;
    // 0 moves it there at once.
    float smoothing = 0.0f;
    // A drag that began over a UI element (a button) leaves the object where it is.
    bool ignoreStartedOverGui = true;
    // The camera that turns screen movement into world movement; empty: the main camera.
    Ref<Camera> camera;
    // World units per second along +x for Right/D and -x for Left/A; 0 leaves the keys alone.
    float keysSpeed = 0.0f;

    // Movement decided but not yet made (while smoothing).
    vec3 pendingMove() const { return pending_; }

    void Update() override;
    void OnDisable() override { pending_ = {0, 0, 0}; }

private:
    vec3 DragMove();

    vec3 pending_{0, 0, 0};
    bool warnedNoCamera_ = false;
};

}  // namespace engine
