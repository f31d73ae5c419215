#pragma once
// One frame of the game as the player sees it: the 3D scene, then the UI over it.

#include "render/SceneRenderer.h"
#include "render/UiRenderer.h"

namespace render {

class GameFrameRenderer : public FrameRenderer {
public:
    // Draws the scene and then every canvas over it.
    void Draw(engine::World& world, int widthPx, int heightPx) override {
        scene_.Draw(world, widthPx, heightPx);
        ui_.Draw(world, widthPx, heightPx);
    }

    // What the scene pass drew last frame.
    const SceneRenderer::Stats& sceneStats() const { return scene_.lastFrame(); }

private:
    SceneRenderer scene_;
    UiRenderer ui_;
};

}  // namespace render
