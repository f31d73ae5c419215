#pragma once
// A renderer that draws a ribbon through a list of points, facing the camera, with a width and a
// colour that run from the start of the ribbon to its end. Base of LineRenderer and TrailRenderer.

#include "engine/core/Math.h"
#include "engine/graphics/Renderer.h"

namespace engine {

class StrokeRenderer : public Renderer {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};

    // Width and colour at `t` along the ribbon, 0 at its start and 1 at its end.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;
};

}  // namespace engine
