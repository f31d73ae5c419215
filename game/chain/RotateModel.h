#pragma once
// Spins a decoration about its own axes and, on request, lights its children one after another
// in an endless cycle (the "Rope" routine).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Game {

class RotateModel : public engine::Component {
public:
    // Registers the routine "Rope" and the action "StartFilling" by name.
    RotateModel();

    float speed = 50;
    // Degrees per second per unit of speed about each local axis.
    engine::vec3 rotaionAngles{0, 0, 1};

    // Turns about the local axes by rotaionAngles x speed x frame time.
    void Update() override;
    // Starts the routine "Rope": children light up one by one every 0.1 s, then all go out at once
    // and the cycle starts again.
    void StartFilling();

private:
    engine::Routine Rope();
};

}  // namespace Game
