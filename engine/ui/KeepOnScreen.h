#pragma once
// Keeps a world-space UI rectangle inside the main camera's view: each LateUpdate the object is
// moved, at its depth, just far enough that its corners are at least `margin` (a fraction of the
// view) inside the edges, and under `under`, a rectangle of a screen-space canvas (a HUD's title
// bar), when it is given and shown. The move is undone before the next one is worked out, so the object goes
// back to where its layout puts it as soon as that place is on screen again.

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/CameraViewStamp.h"

namespace engine {

class Camera;
class RectTransform;

// Where a rectangle shows in a camera's viewport (0 to 1 across the view, +y up).
struct ViewportExtent {
    vec2 low, high;
};

// The rectangle's extent in the camera's viewport, or nothing while part of it is behind the camera.
std::optional<ViewportExtent> ExtentInView(const Camera& camera, const RectTransform& rect);

class KeepOnScreen : public Component {
public:
    float margin = 0.02f;
    Ref<RectTransform> under;

    // The highest the rectangle's top may show, as a viewport height.
    float ceiling() const;

    void LateUpdate() override;

private:
    // What the last move was worked out from; the same again gives the same move.
    struct Inputs {
        CameraViewStamp view;
        std::uint64_t placeVersion = 0;  // the object's Transform after the last move
        std::uint64_t rectRevision = 0;
        float margin = 0;
        const RectTransform* under = nullptr;
        bool underShown = false;
        std::uint64_t underPlaceVersion = 0;
        std::uint64_t underRectRevision = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs InputsNow(const Camera& camera, const RectTransform& layout) const;
    void Move(const Camera& camera, const RectTransform& layout);
    Inputs movedFor_;
    bool moved_ = false;
    vec3 applied_{0};  // local offset added last frame
    vec3 written_{0};  // local position written last frame, to notice moves made by others
};

}  // namespace engine
