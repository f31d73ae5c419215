#pragma once
// The pointer and keyboard state of the current frame. The front end or a replay file queues
// events between frames; BeginFrame turns the queue into this frame's state, so every event is
// seen even when several arrive together (a press and a release in one frame count as both).
// The mouse and a single touch are the same pointer.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/KeyCode.h"

namespace engine {

class VirtualJoystick;

// One pointer event of this frame, in the order it arrived; positions are screen pixels.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    vec2 position;
};

// The keyboard axes the game reads.
enum class InputAxis { Horizontal, Vertical };

class InputSystem : public System {
public:
    explicit InputSystem(World& world);

    // --- injection: queued until the next frame begins
    void PointerDown(vec2 screen);
    void PointerMove(vec2 screen);
    void PointerUp();
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void TypeText(std::string utf8);
    // Releases the pointer and every held key (the window lost focus).
    void ReleaseAll();

    // --- this frame's pointer
    bool pointerDown() const { return pointerDown_; }  // went down this frame
    bool pointerHeld() const { return pointerHeld_; }  // is down now
    bool pointerUp() const { return pointerUp_; }      // went up this frame
    // Where the pointer is (or was last seen), in pixels from the bottom-left corner.
    vec2 pointerPosition() const { return position_; }
    // False until the pointer has been seen somewhere.
    bool hasPointerPosition() const { return hasPosition_; }
    // How far the pointer moved this frame while pressed (not counting the jump of a press).
    vec2 pointerDelta() const { return delta_; }
    // Where the latest press began.
    vec2 pressPosition() const { return pressPosition_; }
    // Whether the latest press began over a UI element that catches the pointer.
    bool pressStartedOverUi() const { return pressOverUi_; }
    // 1 while the pointer is down or took part in this frame, else 0.
    int touchCount() const { return pointerHeld_ || pointerDown_ || pointerUp_ ? 1 : 0; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }

    // --- this frame's keys
    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
    bool anyKeyDown() const;
    // The device's back key (Escape on a desktop) went down this frame.
    bool GetBackKeyDown() const { return GetKeyDown(KeyCode::Escape); }
    // Text typed this frame, in order, with '\b' for each Backspace and '\n' for each Return.
    const std::string& inputString() const { return inputString_; }
    // -1, 0 or 1 from the held keys: Left/A and Right/D, or Down/S and Up/W.
    float GetAxis(InputAxis axis) const;

    // --- the UI's answer to "is this screen point over a UI element"; the UI module fills it in
    void SetUiHitTest(std::function<bool(vec2)> hitTest) { uiHitTest_ = std::move(hitTest); }
    bool IsPointerOverUi(vec2 screen) const { return uiHitTest_ && uiHitTest_(screen); }

    // --- the on-screen sticks taking part, so the screen can draw them without a search
    ComponentRegistry<VirtualJoystick>& joysticks() { return joysticks_; }

    void BeginFrame() override;

private:
    struct Queued {
        enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
        explicit Queued(Kind k, vec2 p = {0, 0}, KeyCode which = KeyCode::None, std::string t = {})
            : kind(k), position(p), key(which), text(std::move(t)) {}
        Kind kind;
        vec2 position;
        KeyCode key;
        std::string text;
    };
    static int Index(KeyCode key) { return int(key) < kKeyCodeCount ? int(key) : 0; }
    void Apply(const Queued& e);
    void ApplyKey(KeyCode key, bool down);

    std::vector<Queued> queue_;

    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    bool hasPosition_ = false, pressOverUi_ = false;
    vec2 position_{0, 0}, delta_{0, 0}, pressPosition_{0, 0};
    std::vector<PointerEvent> pointerEvents_;

    std::array<bool, kKeyCodeCount> held_{}, down_{}, up_{};
    std::string inputString_;
    std::function<bool(vec2)> uiHitTest_;
    ComponentRegistry<VirtualJoystick> joysticks_;
};

}  // namespace engine
