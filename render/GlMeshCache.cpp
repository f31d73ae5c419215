/*
 * Moves mesh data into GL buffers and issues the draw calls for it. GlMeshCache uploads each built
 * mesh once and records its vertex layout in a vertex array. GlInstanceBuffer then adds
 * per-instance attributes to that same vertex array at draw time, so one upload of instances can
 * serve many runs over different meshes; its Upload must come before the Draw calls that read it.
 * GlStreamBuffer stands apart, with its own vertex array and vertices replaced on each draw. All
 * of it needs a current GL context, destructors included.
 */
#include "render/GlMeshCache.h"

#include <cstddef>

#include "render/Shaders.h"

namespace render {

namespace {

void FloatAttribute(GLuint index, GLint count, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// A matrix attribute takes one location per column.
void InstanceColumns(GLuint first, int columns, int rows, std::size_t offset) {
    for (int c = 0; c < columns; ++c) {
        const GLuint index = first + GLuint(c);
        // Columns lie one after another as floats: for a 3x3 matrix, column 2 starts 2 * 3 * 4 =
        // 24 bytes into the field.
        FloatAttribute(index, rows, sizeof(MeshInstance), offset + std::size_t(c * rows) * sizeof(float));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(index, 1);
    }
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [data, b] : uploaded_) {
        glDeleteVertexArrays(1, &b.mesh.vertexArray);
        glDeleteBuffers(1, &b.vertexBuffer);
        glDeleteBuffers(1, &b.indexBuffer);
    }
}

// The builder finds or makes the data, and its address decides whether an upload exists. The
// returned reference survives later insertions, since unordered_map does not move its elements
// when it rehashes.
const GlMesh& GlMeshCache::Get(const engine::Mesh& mesh, Detail detail) {
    const MeshData& data = builder_.Get(mesh, detail);
    auto it = uploaded_.find(&data);
    if (it == uploaded_.end()) it = uploaded_.emplace(&data, Upload(data)).first;
    return it->second.mesh;
}

GlMeshCache::Buffers GlMeshCache::Upload(const MeshData& data) {
    Buffers b;
    b.mesh.data = &data;
    b.mesh.indexCount = GLsizei(data.indices.size());
    glGenVertexArrays(1, &b.mesh.vertexArray);
    // Bound before the index buffer because the vertex array records the element buffer binding;
    // the draw calls later rely on it for their indices.
    glBindVertexArray(b.mesh.vertexArray);
    glGenBuffers(1, &b.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &b.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    // Each attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment, so the
    // vertex buffer must still be bound here.
    FloatAttribute(kPositionAttribute, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    FloatAttribute(kNormalAttribute, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    FloatAttribute(kUvAttribute, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    // Unbound so that a later element buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    return b;
}

GlInstanceBuffer::GlInstanceBuffer() { glGenBuffers(1, &buffer_); }

GlInstanceBuffer::~GlInstanceBuffer() { glDeleteBuffers(1, &buffer_); }

void GlInstanceBuffer::Upload(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = GLsizeiptr(instances.size() * sizeof(MeshInstance));
    // Orphaning the old storage lets the driver keep drawing from it while this frame fills anew.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    // An empty list leaves the buffer with no storage and nothing to copy.
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

// The range first to first + count must lie within the last upload. The instance attributes are
// pointed anew on each call, because the mesh's vertex array may still hold the offsets of an
// earlier run.
void GlInstanceBuffer::Draw(const GlMesh& mesh, int first, int count) {
    if (count <= 0) return;
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // GL 3.3 has no base instance: the run's start is the attribute offset instead.
    const std::size_t base = std::size_t(first) * sizeof(MeshInstance);
    // The model matrix takes four consecutive locations and the normal matrix three; the remaining
    // fields are single vectors, passed as one column each.
    InstanceColumns(kInstanceModelAttribute, 4, 4, base + offsetof(MeshInstance, model));
    InstanceColumns(kInstanceNormalAttribute, 3, 3, base + offsetof(MeshInstance, normalMatrix));
    InstanceColumns(kInstanceColorAttribute, 1, 4, base + offsetof(MeshInstance, color));
    InstanceColumns(kInstanceEmissionAttribute, 1, 3, base + offsetof(MeshInstance, emission));
    InstanceColumns(kInstanceUvAttribute, 1, 4, base + offsetof(MeshInstance, uvTransform));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

// The layout is recorded once. Draw replaces the buffer's storage but keeps its name, so these
// attribute pointers stay valid.
GlStreamBuffer::GlStreamBuffer() {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    FloatAttribute(kPositionAttribute, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
    FloatAttribute(kColorAttribute, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));
    FloatAttribute(kUvAttribute, 2, sizeof(ColorVertex), offsetof(ColorVertex, uv));
    glBindVertexArray(0);
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

// Vertices are taken three at a time in list order, without indices, so corners shared by
// triangles must be repeated.
void GlStreamBuffer::Draw(const std::vector<ColorVertex>& vertices) {
    if (vertices.empty()) return;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Orphaning the old storage lets the driver keep drawing from it while this frame fills anew.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ColorVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof(ColorVertex)), vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    glBindVertexArray(0);
}

}  // namespace render
