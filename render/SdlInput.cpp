/*
 * Translates SDL events into calls on two of the world's systems, the input system and the
 * application state. HandleEvent is the way in: it passes window events and key events to helpers
 * in the anonymous namespace and deals with mouse, touch and text itself. Positions go through one
 * of the two pointer conversions first, so mouse and touch reach the input system in the same
 * screen pixels. Nothing is remembered between calls here; held keys and focus live in the
 * engine's systems.
 */
#include "render/SdlInput.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ApplicationState.h"

namespace render {

namespace {

using engine::KeyCode;

// Works only while both enums number the run of keys in the same unbroken order, so KeyCode's
// letters, digits, keypad 1 to 9 and F1 to F12 must stay consecutive.
KeyCode Offset(KeyCode first, int steps) { return KeyCode(int(first) + steps); }

// The keys that fit none of KeyFromSdl's ranges. Keypad 0 is here because SDL numbers it after
// keypad 9, not before keypad 1.
std::optional<KeyCode> NamedKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back key, where SDL has one
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        default: return std::nullopt;
    }
}

// Focus and pause are separate states: losing the focus releases held input but does not pause,
// while minimising pauses and restoring resumes.
void HandleWindowEvent(const SDL_WindowEvent& e, engine::World& world) {
    auto& app = world.GetSystem<engine::ApplicationState>();
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released while another window has the focus never reach us.
            world.GetSystem<engine::InputSystem>().ReleaseAll();
            app.SetFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: app.SetFocused(true); break;
        case SDL_WINDOWEVENT_MINIMIZED: app.SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED: app.SetPaused(false); break;
        case SDL_WINDOWEVENT_CLOSE: app.Quit(); break;
        default: break;
    }
}

FrontEndActions HandleKey(const SDL_KeyboardEvent& e, engine::InputSystem& input) {
    FrontEndActions actions;
    const std::optional<KeyCode> key = KeyFromSdl(e.keysym.sym);
    // A key without an engine counterpart changes nothing and asks nothing of the front end.
    if (!key) return actions;
    if (e.type == SDL_KEYUP) {
        input.KeyUp(*key);
        return actions;
    }
    if (e.repeat) return actions;  // a held key is one press
    input.KeyDown(*key);
    // F11 still reaches the input system as an ordinary key press; the flag is set on the first
    // press only, so holding the key does not flip the mode again and again.
    actions.toggleFullscreen = *key == KeyCode::F11;
    return actions;
}

}  // namespace

// Scales window units to screen pixels and turns y over. With an 800x600 window and a 1600x1200
// screen, (100, 150) becomes (200, 900). The window's sizes are divisors and must not be zero.
engine::vec2 PointerFromWindow(float x, float y, const PointerSpace& space) {
    const float sx = float(space.screenWidth) / float(space.windowWidth);
    const float sy = float(space.screenHeight) / float(space.windowHeight);
    return {x * sx, (float(space.windowHeight) - y) * sy};
}

// Touch positions are already fractions, so the window's size plays no part: (0.25, 0.25) on a
// 1600x1200 screen becomes (400, 900).
engine::vec2 PointerFromTouch(float fx, float fy, const PointerSpace& space) {
    return {fx * float(space.screenWidth), (1.0f - fy) * float(space.screenHeight)};
}

std::optional<KeyCode> KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, key - SDLK_0);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Offset(KeyCode::Keypad1, key - SDLK_KP_1);
    if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key - SDLK_F1);
    return NamedKey(key);
}

FrontEndActions HandleEvent(const SDL_Event& event, engine::World& world, const PointerSpace& space) {
    auto& input = world.GetSystem<engine::InputSystem>();
    switch (event.type) {
        case SDL_QUIT: world.GetSystem<engine::ApplicationState>().Quit(); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window, world); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(event.key, input);
        case SDL_TEXTINPUT: input.TypeText(event.text.text); break;
        // SDL also reports each touch as a mouse; those copies are skipped so a touch is one pointer.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                input.PointerDown(PointerFromWindow(float(event.button.x), float(event.button.y), space));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) input.PointerUp();
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.PointerMove(PointerFromWindow(float(event.motion.x), float(event.motion.y), space));
            break;
        case SDL_FINGERDOWN: input.PointerDown(PointerFromTouch(event.tfinger.x, event.tfinger.y, space)); break;
        case SDL_FINGERMOTION: input.PointerMove(PointerFromTouch(event.tfinger.x, event.tfinger.y, space)); break;
        case SDL_FINGERUP: input.PointerUp(); break;
        default: break;
    }
    // Only key events can ask something of the front end; the rest end here with no action set.
    return {};
}

}  // namespace render
