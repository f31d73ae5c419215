/*
 * Forwards the static screen calls to the current world's ScreenState, looked up on each call, so
 * nothing is cached here.
 */
#include "engine/core/Screen.h"

#include "engine/core/World.h"

namespace engine {

int Screen::width() { return World::Current().screen().width; }
int Screen::height() { return World::Current().screen().height; }
float Screen::dpi() { return World::Current().screen().dpi; }
void Screen::SetResolution(int width, int height) {
    auto& s = World::Current().screen();
    s.width = width;
    s.height = height;
}

}  // namespace engine
