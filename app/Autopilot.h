#pragma once
// Plays the game as a player would, from what is on screen: starts each level with a drag, steers
// by holding the pointer down and moving it, takes or declines ads (AutopilotAds), and presses
// through every screen that waits for a press (retrying after a fail). It acts only through the
// input system and button presses.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/AutopilotAds.h"
#include "app/AutopilotSteering.h"
#include "app/AutopilotVision.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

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
    // `seed` draws its choices of how to meet ads.
    explicit Autopilot(AutopilotSettings settings = {}, std::uint64_t seed = 0)
        : settings_(settings), ads_(seed, settings.reactionSeconds) {}

    // Looks at the screen and acts for the frame about to run.
    void BeforeFrame(engine::World& world);

    // The lane it steers for (for tests).
    float lane() const { return lane_; }

private:
    // Buttons that close the screen in front of the run, in the order a player who just wants to
    // play would reach for them: retry after a fail, go on after a win, decline offers, close the rest.
    static constexpr std::array<const char*, 10> kWaitingButtons = {
        "button_Retry",      "button_Continue",   "button_ClaimDonut", "button_NoThanks",      "button_SkipBonus",
        "button_CloseDaily", "button_CloseStore", "button_Stay",       "button_RetryInternet", "button_CloseMrec",
    };

    // Brings the references to what it watches up to date: looked up again when a scene loads or
    // something it found is destroyed, buttons whenever one comes or goes.
    void Watch(engine::World& world);
    const char* WaitingButton(const engine::World& world) const;
    bool PressWaitingButton(engine::World& world, double now);
    bool StartWhenAsked(engine::World& world, double now);
    void Steer(engine::World& world, const engine::vec3& hand);
    void Lift(engine::World& world);

    AutopilotSettings settings_;
    AutopilotAds ads_;
    bool watching_ = false;
    int scene_ = -1;
    TrackView track_;
    Sight sight_;  // kept so a look reuses the list it filled last frame
    engine::Ref<const engine::GameObject> startHint_;
    bool startHintFound_ = false;
    std::array<engine::Ref<engine::Button>, kWaitingButtons.size()> buttons_;
    std::uint64_t buttonsRevision_ = 0;
    std::optional<std::string> waitingButton_;  // the button on screen, and since when
    double waitingSince_ = 0;
    double lastStart_ = -1e9;
    bool held_ = false;
    engine::vec2 finger_{0, 0};
    float lane_ = 0;
};

}  // namespace app
