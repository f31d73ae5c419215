#pragma once
// One frame of the game as the player sees it: the 3D scene, smoothed by the anti-aliasing pass
// unless it is turned off, then the UI over it.

#include "render/FxaaPass.h"
#include "render/SceneRenderer.h"
#include "render/UiRenderer.h"

namespace render {

class GameFrameRenderer : public FrameRenderer {
public:
    explicit GameFrameRenderer(bool antialias = true) : antialias_(antialias) {}

    // Draws the scene, smooths its edges, and then draws every canvas over it.
    void Draw(engine::World& world, int widthPx, int heightPx) override {
        scene_.Draw(world, widthPx, heightPx);
        if (antialias_) fxaa_.Apply(widthPx, heightPx);
        ui_.Draw(world, widthPx, heightPx);
    }

    // What the scene pass drew last frame.
    const SceneRenderer::Stats& sceneStats() const { return scene_.lastFrame(); }

private:
    bool antialias_;
    SceneRenderer scene_;
    FxaaPass fxaa_;
    UiRenderer ui_;
};

}  // namespace render
