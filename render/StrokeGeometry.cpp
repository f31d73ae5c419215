#include "render/StrokeGeometry.h"

namespace render {

using engine::vec3;

namespace {

// Two triangles over corners a, b, c, d in order. Round ones carry the unit square's uvs, which
// the colour program turns into a disc; the others sit at the square's centre, fully opaque.
void AppendQuad(std::vector<ColorVertex>& out, const vec3 (&p)[4], const engine::Color (&c)[4], bool round) {
    const engine::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({p[i], c[i], round ? corners[i] : engine::vec2(0.5f)});
}

vec3 RibbonSide(const std::vector<RibbonPoint>& points, std::size_t i, vec3 cameraPosition) {
    const vec3 before = points[i == 0 ? 0 : i - 1].position;
    const vec3 after = points[i + 1 < points.size() ? i + 1 : i].position;
    const vec3 side = glm::cross(after - before, cameraPosition - points[i].position);
    const float length = glm::length(side);
    return length > 1e-6f ? side / length : vec3(1, 0, 0);
}

}  // namespace

void AppendBillboard(std::vector<ColorVertex>& out, vec3 centre, vec3 right, vec3 up, float size,
                     engine::Color color) {
    const vec3 r = right * (size / 2), u = up * (size / 2);
    AppendQuad(out, {centre - r - u, centre + r - u, centre + r + u, centre - r + u}, {color, color, color, color}, true);
}

void AppendRibbon(std::vector<ColorVertex>& out, const std::vector<RibbonPoint>& points, vec3 cameraPosition) {
    if (points.size() < 2) return;
    // Each point's side is shared by the segments on either side of it: carried over, not kept.
    auto sideAt = [&](std::size_t i) { return RibbonSide(points, i, cameraPosition) * (points[i].width / 2); };
    vec3 sideA = sideAt(0);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const RibbonPoint &a = points[i], &b = points[i + 1];
        const vec3 sideB = sideAt(i + 1);
        AppendQuad(out, {a.position - sideA, a.position + sideA, b.position + sideB, b.position - sideB},
                   {a.color, a.color, b.color, b.color}, false);
        sideA = sideB;
    }
}

void AppendGroundBlob(std::vector<ColorVertex>& out, vec3 centre, float radius, engine::Color color) {
    AppendBillboard(out, centre, {1, 0, 0}, {0, 0, 1}, radius * 2, color);
}

}  // namespace render
