/*
 * Forwards static calls to the input system of whichever world is current, so no input state is
 * kept here. Mouse buttons map onto the single pointer. Axis names are turned into the InputAxis
 * values the system works with.
 */
#include "engine/input/Input.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

InputSystem& Input::system() { return World::Current().GetSystem<InputSystem>(); }

// The button is tested first, so for any other button the system is not even looked up.
bool Input::GetMouseButtonDown(int button) { return button == 0 && system().pointerDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && system().pointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && system().pointerUp(); }
vec2 Input::mousePosition() { return system().pointerPosition(); }
int Input::touchCount() { return system().touchCount(); }

bool Input::GetKey(KeyCode key) { return system().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return system().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return system().GetKeyUp(key); }
bool Input::anyKeyDown() { return system().anyKeyDown(); }
bool Input::GetBackKeyDown() { return system().GetBackKeyDown(); }
const std::string& Input::inputString() { return system().inputString(); }

// Names must match exactly, case included: "horizontal" logs an error and gives 0.
float Input::GetAxis(const std::string& axisName) {
    if (axisName == "Horizontal") return system().GetAxis(InputAxis::Horizontal);
    if (axisName == "Vertical") return system().GetAxis(InputAxis::Vertical);
    Debug::LogError("Input axis '" + axisName + "' is not set up (use \"Horizontal\" or \"Vertical\")");
    return 0;
}

}  // namespace engine
