#pragma once
// Draws every active canvas of a world over what is drawn so far, in the order the UI is hit
// tested (the last on top): screen-space canvases scaled to the framebuffer, world-space ones
// through the main camera so labels float in the scene. Images are tinted sprites from the code-
// drawn atlas (whole or filled part of the way), texts are SDL2_ttf glyphs with their rich-text
// styles, and a focused input field shows a caret. A touched virtual joystick is drawn over it
// all, where the finger went down and where it is. GL objects are made on the first Draw; destroy
// the renderer while that context is still current.

#include <memory>
#include <vector>

#include "engine/core/Math.h"

#include "render/FrameRenderer.h"
#include "render/UiGeometry.h"

namespace engine {
class Graphic;
}

namespace render {

class UiRenderer : public FrameRenderer {
public:
    // What the last frame drew, for measurements and tests.
    struct Stats {
        int canvases = 0;
        int images = 0;
        int texts = 0;
        int drawCalls = 0;
        int joysticks = 0;
    };

    UiRenderer();
    ~UiRenderer() override;

    // Draws the world's UI into the current framebuffer; throws ShaderError or FontError when the
    // program or the font cannot be made on the first call.
    void Draw(engine::World& world, int widthPx, int heightPx) override;
    const Stats& lastFrame() const { return stats_; }

private:
    struct Resources;
    class Batch;
    class CanvasPainter;
    void PaintJoysticks(engine::World& world, const glm::mat4& screen, int widthPx, int heightPx);

    std::unique_ptr<Resources> gl_;
    // Per-frame buffers, kept with their capacity so that a steady frame allocates nothing.
    std::unique_ptr<Batch> batch_;
    std::vector<engine::Graphic*> graphics_;
    std::vector<ShadedPoint> shape_;
    Stats stats_;
};

}  // namespace render
