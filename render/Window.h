#pragma once
// The desktop window and its OpenGL 3.3 core context (through epoxy), or an invisible offscreen
// surface of the same size when there is no display. Only one exists at a time.

#include <stdexcept>
#include <string>

struct SDL_Window;

namespace render {

// The window or its context could not be made; the message says what SDL reported.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title = "Glimmerbake";
    int width = 540;  // portrait phone shape
    int height = 960;
    bool offscreen = false;  // draw on SDL's offscreen driver: no display needed, nothing shown
    bool vsync = true;
    // Multisampling asked for; the window falls back to none if refused, and takes none on a
    // software rasteriser (llvmpipe and the like), where it would cost most of the frame; there
    // the window is opened once.
    int samples = 4;
};

// Whether a GL_RENDERER string names a software rasteriser.
bool IsSoftwareRasteriser(const std::string& rendererName);

class Window {
public:
    // Opens the window with a current GL context; throws WindowError when no context can be made.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the GL framebuffer in pixels (may differ from the window size on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;
    // Multisampling actually in use: 0 when it was refused.
    int samples() const { return samples_; }
    // Switches between desktop fullscreen and the windowed size.
    void ToggleFullscreen();
    bool fullscreen() const;
    // Shows the frame just drawn (waits for the GPU on an offscreen surface, where swapping is a no-op).
    void Present();
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int samples_ = 0;
    bool offscreen_ = false;
};

}  // namespace render
