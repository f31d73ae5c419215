#pragma once
// The app notifications that save the game data: every focus change, the quit, and the world
// going away. Kept on one object that survives scene loads.

#include "engine/core/World.h"

namespace Game {

class SaveDataListener : public engine::Component {
public:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
};

}  // namespace Game
