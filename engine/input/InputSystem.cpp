/*
 * Collects input events in a queue and replays them when a frame begins, producing the state that
 * the rest of the frame reads. BeginFrame first wipes what lasts a single frame, such as presses,
 * movement and typed text, then passes the events to Apply in arrival order. Held keys, the held
 * pointer and its position carry over. The injection calls therefore change nothing readable until
 * the next BeginFrame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine {

InputSystem::InputSystem(World& world) : System(world, system_order::kInput) {}

void InputSystem::PointerDown(vec2 screen) { queue_.emplace_back(Queued::Kind::PointerDown, screen); }
void InputSystem::PointerMove(vec2 screen) { queue_.emplace_back(Queued::Kind::PointerMove, screen); }
void InputSystem::PointerUp() { queue_.emplace_back(Queued::Kind::PointerUp); }
void InputSystem::KeyDown(KeyCode key) { queue_.emplace_back(Queued::Kind::KeyDown, vec2(0, 0), key); }
void InputSystem::KeyUp(KeyCode key) { queue_.emplace_back(Queued::Kind::KeyUp, vec2(0, 0), key); }
void InputSystem::TypeText(std::string utf8) {
    queue_.emplace_back(Queued::Kind::Text, vec2(0, 0), KeyCode::None, std::move(utf8));
}

void InputSystem::ReleaseAll() {
    // Judged against the state the queue will have reached, so queued presses are released too.
    bool pointer = pointerHeld_;
    // This is a copy, as the loop plays the queue forward on it without touching the real state. A
    // held key whose KeyUp is already queued ends up false here and gets no second release.
    auto keys = held_;
    for (const Queued& e : queue_) {
        if (e.kind == Queued::Kind::PointerDown) pointer = true;
        if (e.kind == Queued::Kind::PointerUp) pointer = false;
        if (e.kind == Queued::Kind::KeyDown) keys[Index(e.key)] = true;
        if (e.kind == Queued::Kind::KeyUp) keys[Index(e.key)] = false;
    }
    if (pointer) PointerUp();
    // Starts at 1 because slot 0 is where Index puts out-of-range codes, which ApplyKey ignores.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (keys[i]) KeyUp(KeyCode(i));
}

void InputSystem::BeginFrame() {
    pointerDown_ = pointerUp_ = false;
    delta_ = {0, 0};
    pointerEvents_.clear();
    down_.fill(false);
    up_.fill(false);
    inputString_.clear();

    // The queue is emptied before the events are applied, so anything queued during that time
    // waits for the next frame.
    auto events = std::move(queue_);
    queue_.clear();
    for (const Queued& e : events) Apply(e);
}

void InputSystem::Apply(const Queued& e) {
    switch (e.kind) {
        case Queued::Kind::PointerDown:
            if (pointerHeld_) {
                // A second press without a release (another finger): follow it as a move.
                Apply(Queued(Queued::Kind::PointerMove, e.position));
                return;
            }
            pointerDown_ = pointerHeld_ = hasPosition_ = true;
            position_ = pressPosition_ = e.position;
            pressOverUi_ = IsPointerOverUi(e.position);
            pointerEvents_.push_back({PointerEvent::Kind::Down, e.position});
            return;
        case Queued::Kind::PointerMove:
            // Steps add up with their signs: moving x from 10 to 14 and back to 11 in one frame
            // gives a delta of 1, not 7. This must run before position_ is overwritten.
            if (pointerHeld_) delta_ += e.position - position_;
            position_ = e.position;
            hasPosition_ = true;
            pointerEvents_.push_back({PointerEvent::Kind::Move, e.position});
            return;
        case Queued::Kind::PointerUp:
            // A release with nothing pressed is dropped, so readers get no stray Up event.
            if (!pointerHeld_) return;
            pointerHeld_ = false;
            pointerUp_ = true;
            pointerEvents_.push_back({PointerEvent::Kind::Up, position_});
            return;
        case Queued::Kind::KeyDown: ApplyKey(e.key, true); return;
        case Queued::Kind::KeyUp: ApplyKey(e.key, false); return;
        case Queued::Kind::Text: inputString_ += e.text; return;
    }
}

// Only a change of the held state marks the key. A press and release in one frame leave held_
// false but both down_ and up_ true.
void InputSystem::ApplyKey(KeyCode key, bool down) {
    int i = Index(key);
    if (i == 0 || held_[i] == down) return;  // repeats of a held key are not new presses
    held_[i] = down;
    (down ? down_ : up_)[i] = true;
    if (!down) return;
    if (key == KeyCode::Backspace) inputString_ += '\b';
    if (key == KeyCode::Return || key == KeyCode::KeypadEnter) inputString_ += '\n';
}

bool InputSystem::anyKeyDown() const {
    return pointerDown_ || std::find(down_.begin() + 1, down_.end(), true) != down_.end();
}

float InputSystem::GetAxis(InputAxis axis) const {
    bool h = axis == InputAxis::Horizontal;
    bool plus = h ? GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)
                  : GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W);
    bool minus = h ? GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A)
                   : GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S);
    // Opposite keys held together cancel out to 0.
    return float(plus) - float(minus);
}

}  // namespace engine
