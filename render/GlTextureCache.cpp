/*
 * Turns painted images into mipmapped GL textures on demand and remembers each result by id. Get
 * paints and uploads only when the map has no entry, and the destructor deletes what the map
 * holds. Both may call GL, so both need the context current.
 */
#include "render/GlTextureCache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Debug.h"
#include "render/TexturePainter.h"

namespace render {

namespace {

GLuint Upload(const RgbaImage& image) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's first row is v = 0, the bottom; the image's first row is its top.
    const std::size_t row = std::size_t(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    // Copies rows in reverse: with height 4, y = 0 takes image row 3 and y = 3 takes row 0.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.begin() + std::ptrdiff_t(std::size_t(image.height - 1 - y) * row), row,
                    bottomUp.begin() + std::ptrdiff_t(std::size_t(y) * row));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Leaves nothing bound, so a Get that uploads drops the active unit's 2D binding; bind the
    // returned texture afterwards.
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [name, id] : textures_)
        if (id != 0) glDeleteTextures(1, &id);
}

GLuint GlTextureCache::Get(const std::string& id) {
    if (const auto it = textures_.find(id); it != textures_.end()) return it->second;
    GLuint texture = 0;
    if (const auto image = PaintTexture(id))
        texture = Upload(*image);
    else
        engine::Debug::LogWarning("no texture is painted for \"" + id + "\": drawn in its colour alone");
    // A failure is stored too, as 0, so later calls neither paint nor warn again.
    textures_.emplace(id, texture);
    return texture;
}

}  // namespace render
