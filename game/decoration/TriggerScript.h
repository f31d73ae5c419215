#pragma once
// Base of every decoration gate: the gate picks which decoration of the passing donut to apply and
// plays its own effect; the donut applies it, pays and guards against repeats.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Game {

class TriggerScript : public engine::Component {
public:
    // A donut of the chain entered the gate's volume.
    virtual void AddLayer(engine::GameObject& obj) = 0;
};

}  // namespace Game
