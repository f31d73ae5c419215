#include "render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace render {

namespace {

void SetContextAttributes(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// A window with a current context at this sample count, or nothing (both released) on failure.
bool TryOpen(const WindowOptions& options, int samples, bool hidden, SDL_Window*& window, SDL_GLContext& context) {
    SetContextAttributes(samples);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (hidden ? SDL_WINDOW_HIDDEN : 0);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (context) return true;
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
}

void Close(SDL_Window*& window, SDL_GLContext& context) {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    window = nullptr;
    context = nullptr;
}

}  // namespace

bool IsSoftwareRasteriser(const std::string& rendererName) {
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (rendererName.find(name) != std::string::npos) return true;
    return false;
}

Window::Window(const WindowOptions& options) : offscreen_(options.offscreen) {
    // Otherwise SDL's own choice (or SDL_VIDEODRIVER) stands; the caller decides offscreen from the
    // display, because SDL would fall back to it silently.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("cannot start the video system: ") + SDL_GetError());
    SDL_GLContext context = nullptr;
    // A software rasteriser shades every sample: 4x multisampling there costs about three times
    // the frame for edges a phone-sized window barely shows. So the window opens without it,
    // hidden, and only a GPU's is opened again with it: on a software rasteriser the window and
    // its costly first context are made once.
    if (!TryOpen(options, 0, true, window_, context)) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot open an OpenGL 3.3 window: " + why);
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (options.samples > 0 && !(name && IsSoftwareRasteriser(name))) {
        SDL_Window* multisampled = nullptr;
        SDL_GLContext multisampledContext = nullptr;
        if (TryOpen(options, options.samples, options.offscreen, multisampled, multisampledContext)) {
            Close(window_, context);
            window_ = multisampled;
            context = multisampledContext;
            samples_ = options.samples;
        } else {
            SDL_GL_MakeCurrent(window_, context);  // refused: the first window stays
        }
    }
    if (!options.offscreen) SDL_ShowWindow(window_);
    context_ = context;
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (samples_ > 0) glEnable(GL_MULTISAMPLE);
}

Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::ToggleFullscreen() { SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

void Window::Present() {
    if (offscreen_)
        glFinish();
    else
        SDL_GL_SwapWindow(window_);
}

}  // namespace render
