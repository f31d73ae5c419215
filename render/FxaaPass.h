#pragma once
// A post-process pass that smooths jagged polygon edges where the framebuffer has no
// multisampling (a software rasteriser, or a driver that refused it): the frame drawn so far is
// copied into a texture and drawn back through a fast approximate anti-aliasing filter, which
// finds edges by the contrast of each pixel's brightness with its neighbours' and blends along
// them. Run it after the 3D scene and before the UI, so text and icons stay crisp. GL objects are
// made on the first Apply; destroy the pass while that context is still current.

#include <epoxy/gl.h>

#include <memory>

namespace render {

class FxaaPass {
public:
    // With keepToFrameBudget false the pass runs at any size (to measure what it costs).
    explicit FxaaPass(bool keepToFrameBudget = true);
    ~FxaaPass();
    FxaaPass(const FxaaPass&) = delete;
    FxaaPass& operator=(const FxaaPass&) = delete;

    // Filters the bound framebuffer's widthPx x heightPx colour in place; does nothing where the
    // framebuffer is multisampled, whose edges are already smooth, nor on a software rasteriser
    // at sizes where the pass would not fit in a frame. Throws ShaderError when the program
    // cannot be made on the first call.
    void Apply(int widthPx, int heightPx);
    // Whether the last Apply filtered the frame.
    bool appliedLastFrame() const { return applied_; }

private:
    struct Resources;
    std::unique_ptr<Resources> gl_;
    bool keepToFrameBudget_;
    bool applied_ = false;
};

}  // namespace render
