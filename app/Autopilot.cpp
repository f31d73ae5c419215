#include "app/Autopilot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

// What the level menu shows while it waits for the swipe that starts the run.
constexpr const char* kStartHint = "SwipeHint";
// The start drag: a small sideways stroke that leaves the hand in its lane.
constexpr float kStartStroke = 0.002f;

}  // namespace

void Autopilot::Watch(engine::World& world) {
    const int scene = world.scenes().GetActiveScene().buildIndex;
    if (!watching_ || scene != scene_ || track_.lostSome() || (startHintFound_ && !startHint_)) {
        track_ = FindTrack(world);
        startHint_ = FindNamed(world, kStartHint);
        startHintFound_ = bool(startHint_);
        scene_ = scene;
        watching_ = true;
    }
    const auto& ui = world.GetSystem<engine::UiSystem>();
    if (ui.buttonsRevision() != buttonsRevision_) {
        for (std::size_t i = 0; i < kWaitingButtons.size(); ++i) buttons_[i] = ui.FindButton(kWaitingButtons[i]);
        buttonsRevision_ = ui.buttonsRevision();
    }
}

// The first of the closing buttons a tap would reach now.
const char* Autopilot::WaitingButton(const engine::World& world) const {
    const auto* ui = world.FindSystem<engine::UiSystem>();
    for (std::size_t i = 0; i < kWaitingButtons.size(); ++i)
        if (const engine::Button* b = buttons_[i].get(); b && b->IsInteractable() && ui->Reaches(*b))
            return kWaitingButtons[i];
    return nullptr;
}

void Autopilot::BeforeFrame(engine::World& world) {
    Watch(world);
    const double now = world.time().unscaledTimeAsDouble();
    if (ads_.BeforeFrame(world, now)) {
        Lift(world);
        return;
    }
    if (PressWaitingButton(world, now)) return;
    if (StartWhenAsked(world, now)) return;
    LookAtTrack(track_, sight_);
    const Sight& sight = sight_;
    if (!sight.hand) {
        Lift(world);
        return;
    }
    lane_ = ChooseLane(sight, sight.hand->x, settings_.steering);
    Steer(world, *sight.hand);
}

// A screen is pressed through once it has shown for a player's reaction time.
bool Autopilot::PressWaitingButton(engine::World& world, double now) {
    const char* name = WaitingButton(world);
    if (!name) {
        waitingButton_.reset();
        return false;
    }
    Lift(world);
    if (waitingButton_ != name) {
        waitingButton_ = name;
        waitingSince_ = now;
    } else if (now - waitingSince_ >= settings_.reactionSeconds) {
        world.GetSystem<engine::UiSystem>().PressButton(name);
        waitingButton_.reset();
    }
    return true;
}

bool Autopilot::StartWhenAsked(engine::World& world, double now) {
    if (const engine::GameObject* hint = startHint_.get(); !hint || !hint->activeInHierarchy()) return false;
    Lift(world);
    if (now - lastStart_ < settings_.startEverySeconds) return true;
    lastStart_ = now;
    // The whole stroke is queued at once: the input system sees the press, the move and the release.
    auto& input = world.GetSystem<engine::InputSystem>();
    const engine::vec2 at{0.5f * float(world.screen().width), settings_.dragY * float(world.screen().height)};
    input.PointerDown(at);
    input.PointerMove(at + engine::vec2(kStartStroke * float(world.screen().width), 0));
    input.PointerUp();
    return true;
}

// The finger is held and moved by the share of the way the hand still has to go, lifted and put
// down again in the middle whenever it nears the side of the screen.
void Autopilot::Steer(engine::World& world, const engine::vec3& hand) {
    auto& input = world.GetSystem<engine::InputSystem>();
    const float width = float(world.screen().width);
    if (!held_) {
        finger_ = {0.5f * width, settings_.dragY * float(world.screen().height)};
        input.PointerDown(finger_);
        held_ = true;
        return;
    }
    const float gap = lane_ - hand.x;
    if (std::abs(gap) < settings_.deadZone) return;
    // The hand stays under the finger, so how far a pixel moves it depends on the camera and the
    // window's shape: measured where the hand is.
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float pixelsPerUnit =
        camera->WorldToScreenPoint(hand + engine::vec3(1, 0, 0)).x - camera->WorldToScreenPoint(hand).x;
    if (std::abs(pixelsPerUnit) < 1e-3f) return;
    const float x = finger_.x + settings_.gain * gap * pixelsPerUnit;
    if (x < settings_.edgeRoom * width || x > (1 - settings_.edgeRoom) * width) {
        Lift(world);
        return;
    }
    finger_.x = x;
    input.PointerMove(finger_);
}

void Autopilot::Lift(engine::World& world) {
    if (!held_) return;
    world.GetSystem<engine::InputSystem>().PointerUp();
    held_ = false;
}

}  // namespace app
