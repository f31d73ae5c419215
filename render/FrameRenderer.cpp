/*
 * Clears colour and depth over the frame to the main camera's background colour, or to black
 * without a main camera, with alpha fixed at 1.
 */
#include "render/FrameRenderer.h"

#include <epoxy/gl.h>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"

namespace render {

void BackgroundRenderer::Draw(engine::World&, int widthPx, int heightPx) {
    engine::Color c{0, 0, 0, 1};
    if (const engine::Camera* camera = engine::Camera::main()) c = camera->backgroundColor;
    glViewport(0, 0, widthPx, heightPx);
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace render
