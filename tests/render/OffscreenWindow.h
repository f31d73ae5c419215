#pragma once
// The offscreen GL window the drawing tests render into. Without multisampling, so pixel colours
// read back exactly.

#include <optional>
#include <string>

#include "render/Window.h"

namespace render_test {

// Opens a `width` x `height` offscreen window into `window`; the reason when no GL context can be
// made here (the caller skips), else an empty text.
inline std::string OpenOffscreenWindow(std::optional<render::Window>& window, int width, int height) {
    render::WindowOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    options.vsync = false;
    options.samples = 0;
    try {
        window.emplace(options);
    } catch (const render::WindowError& e) {
        return std::string("no OpenGL 3.3 context can be made here: ") + e.what();
    }
    return {};
}

}  // namespace render_test
