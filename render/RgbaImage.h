#pragma once
// Pixels as rows of RGBA bytes, top row first: screenshots read back and textures painted in code.

#include <cstdint>
#include <vector>

namespace render {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace render
