#include "render/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Surfaces this close in depth (a fraction of the depth) count as level: a coat lying a hair over
// the mesh under it still shows.
constexpr float kLevelFraction = 2e-4f;
// A vertex this near the camera's plane or behind it has no place on screen.
constexpr float kNearestW = 1e-4f;
// A shape covering fewer cell centres than this is judged too coarsely: a strip of it a few pixels
// wide may show between the centres while all it covers is hidden.
constexpr int kFewestJudged = 24;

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
        // Behind the camera, or no place at all (a shape scaled by something not finite).
        if (!(clip.w > kNearestW) || !std::isfinite(clip.x) || !std::isfinite(clip.y)) return true;
        const float inverseW = 1.0f / clip.w;
        projected_.push_back({(clip.x * inverseW * 0.5f + 0.5f) * float(columns_),
                              (clip.y * inverseW * 0.5f + 0.5f) * float(rows_), inverseW});
    }
    bool shows = false;
    int covered = 0;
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
        shows = Triangle(a, b, c, occludes, covered) || shows;
        if (shows && !occludes) return true;
    }
    return shows || covered < kFewestJudged;
}

bool OcclusionBuffer::Triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, bool occludes,
                               int& coveredCells) {
    const float area = Edge(a.x, a.y, b.x, b.y, c.x, c.y);
    if (area == 0) return false;
    // The cells whose centres the triangle's bounds hold.
    // Clamped before they become whole numbers: a corner near the camera's plane lies far off screen.
    auto first = [](float low, int count) { return int(std::clamp(std::ceil(low - 0.5f), 0.0f, float(count))); };
    auto last = [](float high, int count) {
        return int(std::clamp(std::floor(high - 0.5f), -1.0f, float(count - 1)));
    };
    const int x0 = first(std::min({a.x, b.x, c.x}), columns_), x1 = last(std::max({a.x, b.x, c.x}), columns_);
    const int y0 = first(std::min({a.y, b.y, c.y}), rows_), y1 = last(std::max({a.y, b.y, c.y}), rows_);
    if (x0 > x1 || y0 > y1) return false;
    // a's and b's weights and the inverse depth are linear on screen: stepped cell by cell.
    const float scale = 1.0f / area;
    const float waX = (b.y - c.y) * scale, waY = (c.x - b.x) * scale;
    const float wbX = (c.y - a.y) * scale, wbY = (a.x - c.x) * scale;
    const float startX = float(x0) + 0.5f, startY = float(y0) + 0.5f;
    float waRow = Edge(b.x, b.y, c.x, c.y, startX, startY) * scale;
    float wbRow = Edge(c.x, c.y, a.x, a.y, startX, startY) * scale;
    const float da = a.inverseW - c.inverseW, db = b.inverseW - c.inverseW;
    bool shows = false;
    for (int y = y0; y <= y1; ++y, waRow += waY, wbRow += wbY) {
        float* row = nearest_.data() + std::size_t(y) * std::size_t(columns_);
        // Only the row's span inside all three edges is walked (a cell either side for rounding):
        // thin triangles cross far more cells of their bounds than they cover.
        float low = 0, high = float(x1 - x0);
        auto inside = [&low, &high](float w, float step) {
            if (step > 0) low = std::max(low, -w / step);
            else if (step < 0) high = std::min(high, -w / step);
            else if (w < 0) high = -1;
        };
        inside(waRow, waX);
        inside(wbRow, wbX);
        inside(1 - waRow - wbRow, -waX - wbX);
        if (low > high + 1) continue;
        const int from = x0 + std::max(0, int(low) - 1), to = std::min(x1, x0 + int(high) + 1);
        const float wa0 = waRow + waX * float(from - x0), wb0 = wbRow + wbX * float(from - x0);
        // Without branches, so the compiler can run several cells at once.
        int covered = 0, shown = 0;
        for (int i = 0; i <= to - from; ++i) {
            const float wa = wa0 + waX * float(i), wb = wb0 + wbX * float(i);
            const bool covers = (wa >= 0) & (wb >= 0) & (wa + wb <= 1);
            const float inverseW = c.inverseW + wa * da + wb * db;
            float& nearest = row[from + i];
            covered += covers;
            shown += covers & (inverseW * (1.0f + kLevelFraction) >= nearest);
            nearest = occludes & covers & (inverseW > nearest) ? inverseW : nearest;
        }
        coveredCells += covered;
        shows = shows || shown > 0;
    }
    return shows;
}

}  // namespace render
