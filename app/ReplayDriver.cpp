#include "app/ReplayDriver.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

// Screen fractions with y downwards to engine pixels with y upwards.
engine::vec2 ToScreen(const engine::World& world, engine::vec2 at) {
    return {at.x * float(world.screen().width), (1.0f - at.y) * float(world.screen().height)};
}

// Taps the named button as a finger would, or says in the console log why it could not.
void Press(engine::World& world, const ReplayEvent& e) {
    // A miss is told apart from a refusal: a button on screen that is not clickable (waiting for
    // an ad, say) or hidden under a panel is a different story from one that is not shown at all.
    auto& ui = world.GetSystem<engine::UiSystem>();
    const std::string where = "Replay line " + std::to_string(e.line) + ": ";
    if (!ui.FindButton(e.name))
        engine::Debug::LogWarning(where + "no active button named '" + e.name + "' to press");
    else if (engine::Button* button = ui.ReachableButton(e.name); !button)
        engine::Debug::LogWarning(where + "the button '" + e.name + "' is covered: a tap at its centre does not reach it");
    else if (!button->Press())
        engine::Debug::LogWarning(where + "the button '" + e.name + "' is not interactable");
}

}  // namespace

void ReplayDriver::BeforeFrame(engine::World& world, double frameTime) {
    while (next_ < events_.size() && events_[next_].time <= frameTime + engine::kTimeEpsilon)
        Apply(world, events_[next_++]);
}

void ReplayDriver::Apply(engine::World& world, const ReplayEvent& e) {
    auto& input = world.GetSystem<engine::InputSystem>();
    switch (e.kind) {
        case ReplayEvent::Kind::Down: input.PointerDown(ToScreen(world, e.at)); break;
        case ReplayEvent::Kind::Move: input.PointerMove(ToScreen(world, e.at)); break;
        case ReplayEvent::Kind::Up: input.PointerUp(); break;
        case ReplayEvent::Kind::Key:
            input.KeyDown(e.key);
            input.KeyUp(e.key);
            break;
        case ReplayEvent::Kind::Press: Press(world, e); break;
        case ReplayEvent::Kind::Quit: engine::Application::Quit(); break;
    }
}

}  // namespace app
