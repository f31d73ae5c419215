#pragma once
// GPU copies of the painted textures, one per id, made on first use and kept for the renderer's
// life. Holds GL objects: destroy it while its context is still current.

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace render {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture for `id`; 0 (draw the colour alone) for an id nothing paints, said once on the
    // console.
    GLuint Get(const std::string& id);

private:
    std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace render
