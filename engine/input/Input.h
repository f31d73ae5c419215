#pragma once
// The current world's input, for game code: Input::GetKeyDown(KeyCode::Escape) and so on.
// Mouse button 0 is the pointer (the mouse or the first touch); other buttons never read as down.

#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"

namespace engine {

struct Input {
    // The current world's input system (made on first use).
    static InputSystem& system();

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static vec2 mousePosition();
    static int touchCount();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static bool GetBackKeyDown();
    static const std::string& inputString();
    // "Horizontal" or "Vertical" from the arrow keys and A/D/W/S: -1, 0 or 1; 0 for other names.
    static float GetAxis(const std::string& axisName);
};

}  // namespace engine
