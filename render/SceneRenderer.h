#pragma once
// Draws the 3D scene of a world as its components hold it: the main camera's view and
// background, every active mesh renderer lit by the scene's directional light (or a default
// one), blob shadows, mouths, particles as billboards and line/trail renderers as ribbons, all
// read from the world's SceneGraphics lists. GL objects are made on the first Draw, in the
// context current then; destroy the renderer while that context is still current.

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "render/FrameRenderer.h"
#include "render/SceneFrameBuilder.h"

namespace render {

struct CameraView;

class SceneRenderer : public FrameRenderer {
public:
    // What the last frame drew, for measurements and tests.
    struct Stats : SceneFrameCounts {
        int drawCalls = 0;  // mesh draw calls: one per run of instances of the same mesh
    };

    SceneRenderer();
    ~SceneRenderer() override;

    // Draws the world into the current framebuffer; throws ShaderError if the programs cannot be
    // built on the first call.
    void Draw(engine::World& world, int widthPx, int heightPx) override;
    const Stats& lastFrame() const { return stats_; }

private:
    struct Resources;
    // Blends camera-facing geometry of one frame over what is drawn so far.
    static void DrawStream(Resources& gl, const CameraView& view, const std::vector<ColorVertex>& vertices,
                           GLenum blendDestination);

    std::unique_ptr<Resources> gl_;
    Stats stats_;
};

}  // namespace render
