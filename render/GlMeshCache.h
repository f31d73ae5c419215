#pragma once
// GPU copies of built meshes, one per distinct mesh description, kept for the renderer's life.
// Holds GL objects: destroy it while its context is still current.

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "render/MeshBuilder.h"

namespace render {

struct GlMesh {
    GLuint vertexArray = 0;
    GLsizei indexCount = 0;
    const MeshData* data = nullptr;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The uploaded mesh for `mesh` at `detail`, built and uploaded on first use.
    const GlMesh& Get(const engine::Mesh& mesh, Detail detail = Detail::Full);
    // The built data for `mesh` at `detail`, not uploaded: for work on the CPU.
    const MeshData& Shape(const engine::Mesh& mesh, Detail detail) { return builder_.Get(mesh, detail); }

private:
    struct Buffers {
        GlMesh mesh;
        GLuint vertexBuffer = 0, indexBuffer = 0;
    };
    Buffers Upload(const MeshData& data);

    MeshBuilder builder_;
    // Keyed by the builder's data, whose address stays put for the builder's life.
    std::unordered_map<const MeshData*, Buffers> uploaded_;
};

// One drawing of a mesh: where it stands and how it is coloured, read by the lit program per
// instance.
struct MeshInstance {
    glm::mat4 model{1};
    glm::mat3 normalMatrix{1};
    engine::Color color;
    engine::vec3 emission{0, 0, 0};
    glm::vec4 uvTransform{1, 1, 0, 0};  // the texture's scale (xy) and offset (zw)
};

// The frame's mesh instances, uploaded at once and drawn a run at a time: one draw call per run
// of instances of the same mesh.
class GlInstanceBuffer {
public:
    GlInstanceBuffer();
    ~GlInstanceBuffer();
    GlInstanceBuffer(const GlInstanceBuffer&) = delete;
    GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

    // Replaces what the buffer holds.
    void Upload(const std::vector<MeshInstance>& instances);
    // Draws `mesh` once for each of `count` uploaded instances from `first` on.
    void Draw(const GlMesh& mesh, int first, int count);

private:
    GLuint buffer_ = 0;
};

// Vertices made afresh each frame (particles, ribbons, shadows), drawn as triangles.
struct ColorVertex {
    engine::vec3 position;
    engine::Color color;
    engine::vec2 uv;
};

class GlStreamBuffer {
public:
    GlStreamBuffer();
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Uploads `vertices` and draws them as a list of triangles.
    void Draw(const std::vector<ColorVertex>& vertices);

private:
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
};

}  // namespace render
