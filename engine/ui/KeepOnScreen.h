#pragma once
// Keeps a world-space UI rectangle inside the main camera's view: each LateUpdate the object is
// moved, at its depth, just far enough that its corners are at least `margin` (a fraction of the
// view) inside the edges. The move is undone before the next one is worked out, so the object
// goes back to where its layout puts it as soon as that place is on screen again.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class KeepOnScreen : public Component {
public:
    float margin = 0.02f;

    void LateUpdate() override;

private:
    vec3 applied_{0};  // local offset added last frame
    vec3 written_{0};  // local position written last frame, to notice moves made by others
};

}  // namespace engine
