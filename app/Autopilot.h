#pragma once
// Plays the game as a player would, from what is on screen: starts each level with a drag, steers
// by holding the pointer down and moving it, and presses through every screen that waits for a
// press (retrying after a fail). It acts only through the input system and button presses.

#include <optional>
#include <string>

#include "app/AutopilotSteering.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace app {

struct AutopilotSettings {
    SteeringSettings steering;
    double reactionSeconds = 0.6;  // how long a screen shows before its button is pressed
    double startEverySeconds = 1.0;  // between start drags while the level menu waits
    float dragY = 0.45f;           // where drags are made, as a fraction of the height from the bottom
    float gain = 0.7f;             // fraction of the remaining way closed each frame
    float deadZone = 0.05f;        // closer than this to the lane, the finger rests
    float edgeRoom = 0.05f;        // the finger lifts and starts again this near the screen's side
};

class Autopilot {
public:
    explicit Autopilot(AutopilotSettings settings = {}) : settings_(settings) {}

    // Looks at the screen and acts for the frame about to run.
    void BeforeFrame(engine::World& world);

    // The lane it steers for (for tests).
    float lane() const { return lane_; }

private:
    bool PressWaitingButton(engine::World& world, double now);
    bool StartWhenAsked(engine::World& world, double now);
    void Steer(engine::World& world, const engine::vec3& hand);
    void Lift(engine::World& world);

    AutopilotSettings settings_;
    std::optional<std::string> waitingButton_;  // the button on screen, and since when
    double waitingSince_ = 0;
    double lastStart_ = -1e9;
    bool held_ = false;
    engine::vec2 finger_{0, 0};
    float lane_ = 0;
};

}  // namespace app
