#pragma once
// SDL's events, turned into the engine's: mouse and a touch as the pointer, keys, text, and the
// window's focus, minimising and closing as the application's notifications.

#include <SDL.h>

#include <optional>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {
class World;
}

namespace render {

// Sizes needed to place a pointer: the window in SDL's units, the game's screen in pixels.
struct PointerSpace {
    int windowWidth = 1, windowHeight = 1;
    int screenWidth = 1, screenHeight = 1;
};

// A mouse position (window units, origin top-left, y down) as engine screen pixels (origin
// bottom-left, y up).
engine::vec2 PointerFromWindow(float x, float y, const PointerSpace& space);
// A touch position (fractions of the window, y down) as engine screen pixels.
engine::vec2 PointerFromTouch(float fx, float fy, const PointerSpace& space);
// The engine key for an SDL key, or nothing for keys the game does not know.
std::optional<engine::KeyCode> KeyFromSdl(SDL_Keycode key);

// What the front end itself must do after an event, beyond what the game hears.
struct FrontEndActions {
    bool toggleFullscreen = false;  // F11
};

// Hands one SDL event to the world's input system and application state; returns what the
// front end has to do about it.
FrontEndActions HandleEvent(const SDL_Event& event, engine::World& world, const PointerSpace& space);

}  // namespace render
