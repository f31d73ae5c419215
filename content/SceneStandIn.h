#pragma once
// Stands in for the restart loader and the idle hub screens until they exist: as soon as the
// scene runs, it loads the gameplay scene again, so a finished or failed level leads straight to
// a fresh one.

#include "engine/core/Component.h"

namespace Game {

class SceneStandIn : public engine::Component {
public:
    int nextScene = 2;  // the gameplay scene

    // Loads nextScene (at the end of this frame).
    void Start() override;
};

}  // namespace Game
