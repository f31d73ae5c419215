#pragma once
// Camera-facing geometry made afresh each frame: particle billboards, ribbons through points
// (lines and trails) and blob shadows lying on the ground. Pure: appends triangles to a list.

#include <vector>

#include "engine/core/Math.h"
#include "render/GlMeshCache.h"

namespace render {

// One point of a ribbon with its full width and colour there.
struct RibbonPoint {
    engine::vec3 position;
    float width;
    engine::Color color;
};

// A round blob `size` across centred on `centre`, in the plane of the camera's right and up.
void AppendBillboard(std::vector<ColorVertex>& out, engine::vec3 centre, engine::vec3 right, engine::vec3 up,
                     float size, engine::Color color);
// A solid strip through `points`, turned about each segment to face `cameraPosition`.
void AppendRibbon(std::vector<ColorVertex>& out, const std::vector<RibbonPoint>& points, engine::vec3 cameraPosition);
// A soft disc of `radius` lying flat on the ground plane at `centre`.
void AppendGroundBlob(std::vector<ColorVertex>& out, engine::vec3 centre, float radius, engine::Color color);

}  // namespace render
