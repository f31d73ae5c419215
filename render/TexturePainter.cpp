#include "render/TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace render {

namespace {

constexpr int kSize = 64;

// Brightness 0..1 of a texel at u, v (0..1, v up): the material's colour is multiplied by it.
using Shade = std::function<float(float u, float v)>;

// Card: near white with a slight fibre grain, darker towards the edges where the card folds.
float Card(float u, float v) {
    const float edge = std::min({u, v, 1 - u, 1 - v});
    const float fold = edge < 0.06f ? 0.82f : 1.0f;
    const float grain = 0.03f * std::sin(u * 91.0f + std::sin(v * 37.0f) * 2.0f);
    return std::clamp(fold - grain, 0.0f, 1.0f);
}

float Stripes(float u, float v) {
    const float band = std::fmod((u + v) * 6.0f, 1.0f);
    return band < 0.5f ? Card(u, v) : 0.72f * Card(u, v);
}

// A rounded label across the middle, lighter than the card, with a thin darker rim.
float Named(float u, float v) {
    const float dx = std::max(std::abs(u - 0.5f) - 0.28f, 0.0f), dy = std::max(std::abs(v - 0.5f) - 0.08f, 0.0f);
    const float outside = std::sqrt(dx * dx + dy * dy) - 0.08f;
    if (outside < -0.02f) return 1.0f;
    if (outside < 0.0f) return 0.6f;
    return 0.85f * Card(u, v);
}

// A repeatable pseudo-random value 0..1 for a cell of a grid.
float CellNoise(int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Scattered grains on a lighter ground: each cell of a grid holds at most one round grain.
float Grains(float u, float v, int cells, float darkness) {
    const float x = u * float(cells), y = v * float(cells);
    const int cx = int(x), cy = int(y);
    const float fx = x - float(cx), fy = y - float(cy);
    const float jitterX = 0.3f + 0.4f * CellNoise(cx, cy), jitterY = 0.3f + 0.4f * CellNoise(cy, cx + 7);
    const float d = std::hypot(fx - jitterX, fy - jitterY);
    const bool grain = CellNoise(cx + 13, cy) < 0.7f && d < 0.24f;
    return grain ? 1.0f - darkness : 1.0f;
}

// Short dashes lying every which way: sprinkles.
float Dashes(float u, float v) {
    const int cells = 8;
    const float x = u * cells, y = v * cells;
    const int cx = int(x), cy = int(y);
    const float angle = 3.14159f * CellNoise(cx, cy);
    const float px = x - float(cx) - 0.5f, py = y - float(cy) - 0.5f;
    const float along = px * std::cos(angle) + py * std::sin(angle);
    const float across = -px * std::sin(angle) + py * std::cos(angle);
    return std::abs(along) < 0.32f && std::abs(across) < 0.09f ? 0.55f : 1.0f;
}

const std::map<std::string, Shade>& Painters() {
    static const std::map<std::string, Shade> painters{
        {"box_plain", Card},
        {"box_stripes", Stripes},
        {"box_named", Named},
        {"sprinkles", Dashes},
        {"nuts", [](float u, float v) { return Grains(u, v, 10, 0.45f); }},
        {"sugar", [](float u, float v) { return Grains(u, v, 16, 0.2f); }},
    };
    return painters;
}

}  // namespace

std::optional<RgbaImage> PaintTexture(const std::string& id) {
    const auto it = Painters().find(id);
    if (it == Painters().end()) return std::nullopt;
    RgbaImage image{kSize, kSize, std::vector<std::uint8_t>(std::size_t(kSize) * kSize * 4)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Rows run top first; v runs up.
            const float u = (float(x) + 0.5f) / kSize, v = 1.0f - (float(y) + 0.5f) / kSize;
            const auto level = std::uint8_t(std::lround(255.0f * std::clamp(it->second(u, v), 0.0f, 1.0f)));
            std::uint8_t* p = &image.pixels[(std::size_t(y) * kSize + std::size_t(x)) * 4];
            p[0] = p[1] = p[2] = level;
            p[3] = 255;
        }
    return image;
}

}  // namespace render
