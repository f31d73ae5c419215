#include "render/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Surfaces this close in depth (a fraction of the depth) count as level: a glaze lying a hair
// over its donut still shows.
constexpr float kLevelFraction = 2e-4f;
// A vertex this near the camera's plane or behind it has no place on screen.
constexpr float kNearestW = 1e-4f;

float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

void OcclusionBuffer::Reset(int columns, int rows) {
    columns_ = std::max(columns, 0);
    rows_ = std::max(rows, 0);
    nearest_.assign(std::size_t(columns_) * std::size_t(rows_), 0.0f);
}

bool OcclusionBuffer::Test(const MeshData& shape, const glm::mat4& modelViewProjection, bool occludes) {
    projected_.resize(0);
    for (const MeshVertex& v : shape.vertices) {
        const glm::vec4 clip = modelViewProjection * glm::vec4(v.position, 1);
        if (clip.w <= kNearestW) return true;
        const float inverseW = 1.0f / clip.w;
        projected_.push_back({(clip.x * inverseW * 0.5f + 0.5f) * float(columns_),
                              (clip.y * inverseW * 0.5f + 0.5f) * float(rows_), inverseW});
    }
    bool shows = false, coveredAny = false;
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        const ScreenVertex& a = projected_[shape.indices[i]];
        ScreenVertex b = projected_[shape.indices[i + 1]];
        ScreenVertex c = projected_[shape.indices[i + 2]];
        // Front faces wind clockwise on screen (see MeshBuilder); a closed shape's back faces lie
        // behind its front ones and add nothing.
        if (Edge(a.x, a.y, b.x, b.y, c.x, c.y) > 0) {
            if (!shape.doubleSided) continue;
            std::swap(b, c);
        }
        shows = Triangle(a, b, c, occludes, coveredAny) || shows;
        if (shows && !occludes) return true;
    }
    return shows || !coveredAny;
}

bool OcclusionBuffer::Triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, bool occludes,
                               bool& coveredAny) {
    const float area = Edge(a.x, a.y, b.x, b.y, c.x, c.y);
    if (area == 0) return false;
    // The cells whose centres the triangle's bounds hold.
    auto first = [](float low, int count) { return std::clamp(int(std::ceil(low - 0.5f)), 0, count); };
    auto last = [](float high, int count) { return std::clamp(int(std::floor(high - 0.5f)), -1, count - 1); };
    const int x0 = first(std::min({a.x, b.x, c.x}), columns_), x1 = last(std::max({a.x, b.x, c.x}), columns_);
    const int y0 = first(std::min({a.y, b.y, c.y}), rows_), y1 = last(std::max({a.y, b.y, c.y}), rows_);
    bool shows = false;
    for (int y = y0; y <= y1; ++y) {
        const float py = float(y) + 0.5f;
        float* row = nearest_.data() + std::size_t(y) * std::size_t(columns_);
        for (int x = x0; x <= x1; ++x) {
            const float px = float(x) + 0.5f;
            const float wa = Edge(b.x, b.y, c.x, c.y, px, py) / area;
            const float wb = Edge(c.x, c.y, a.x, a.y, px, py) / area;
            const float wc = 1.0f - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            coveredAny = true;
            const float inverseW = wa * a.inverseW + wb * b.inverseW + wc * c.inverseW;
            float& nearest = row[x];
            if (inverseW * (1.0f + kLevelFraction) >= nearest) shows = true;
            if (occludes && inverseW > nearest) nearest = inverseW;
        }
    }
    return shows;
}

}  // namespace render
