#pragma once
// Keeps a world-space UI object the same size on screen wherever it is: each LateUpdate its local
// scale becomes its rest scale times its depth in front of the main camera over referenceDistance
// (and grows as the camera's view widens past referenceFieldOfView, which shrinks the picture),
// and it turns to face the camera square on.
// A label near the camera therefore shrinks in the world instead of filling the screen, and one
// far away grows instead of vanishing.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/CameraViewStamp.h"

namespace engine {

class ConstantScreenSize : public Component {
public:
    // The depth at which the object shows at its rest scale.
    float referenceDistance = 12.0f;
    // The local scale at referenceDistance.
    vec3 restScale{1, 1, 1};
    // The camera's vertical angle, in degrees, at which restScale applies.
    float referenceFieldOfView = 60.0f;

    // Sets the scale for where the object is now (LateUpdate does it every frame); nothing to do
    // while neither the camera's view, the object's place nor the settings above have changed.
    void Apply();
    void LateUpdate() override { Apply(); }

private:
    struct Inputs {
        CameraViewStamp view;
        std::uint64_t placeVersion = 0;  // the object's Transform after the last Apply
        float referenceDistance = 0;
        vec3 restScale{0};
        float referenceFieldOfView = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs appliedFor_;
    bool applied_ = false;
};

}  // namespace engine
