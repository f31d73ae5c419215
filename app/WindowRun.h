#pragma once
// A run of the game in a desktop window: frames at real time (the engine keeps its fixed physics
// step inside them), each drawn, with the player's mouse, touch, keys and sound. With a
// screenshot asked for, the frame at that simulated second (and the ones after it, when more are
// asked for) is saved and the run ends; offscreen (no window shown), frames are stepped at the
// fixed frame time and only those frames are drawn. A frame that ends by loading a scene is never
// drawn: the scene has woken but not started.

#include <iosfwd>
#include <optional>

#include "app/AppOptions.h"
#include "app/Environment.h"
#include "render/Window.h"

namespace app {

// Whether a window can be shown: DISPLAY or WAYLAND_DISPLAY names a display.
bool HasDisplay(const EnvLookup& env);

// Plays in a shown window, or on an offscreen surface, until the window closes, the game quits,
// the screenshot is saved or the run's length (when given) is over; returns the exit code.
int RunWindow(const AppOptions& options, bool shown, std::ostream& out, std::ostream& err);

// Opens the game's window at the options' size into `window` (offscreen when not shown); false,
// with the reason on `err`, when no GL window can be made.
bool OpenWindow(std::optional<render::Window>& window, const AppOptions& options, bool shown, bool vsync,
                std::ostream& err);

}  // namespace app
