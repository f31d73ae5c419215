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

}  // namespace render
