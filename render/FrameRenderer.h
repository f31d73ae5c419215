#pragma once
// What draws one frame of the world into the current GL framebuffer. The window's loop owns the
// context; a drawer only issues GL calls for the frame it is given.

namespace engine {
class World;
}

namespace render {

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Draws the world as its scene holds it into a framebuffer of widthPx x heightPx pixels.
    virtual void Draw(engine::World& world, int widthPx, int heightPx) = 0;
};

// Fills the frame with the main camera's background colour (or a default when there is no
// camera): the picture while nothing else draws the scene.
class BackgroundRenderer : public FrameRenderer {
public:
    void Draw(engine::World& world, int widthPx, int heightPx) override;
};

}  // namespace render
