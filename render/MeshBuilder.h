#pragma once
// Vertex and index data for the engine's procedural mesh descriptions: low-poly shapes with
// normals, in the game's left-handed space. Pure: no GL here, so the shapes can be tested alone.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Mesh.h"

namespace render {

struct MeshVertex {
    engine::vec3 position;
    engine::vec3 normal;
    // Texture coordinates: round surfaces run 0..1 around and along; flat-sided shapes are
    // projected face by face onto their bounds; discs are mapped like a label.
    engine::vec2 uv{0, 0};
};

// Triangles are wound so that cross(b - a, c - a) points out of the surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    engine::vec3 boundsMin{0, 0, 0};
    engine::vec3 boundsMax{0, 0, 0};
    // Thin shapes seen from both sides (planes, quads): drawn without back-face culling.
    bool doubleSided = false;

    // Triangles in the index list.
    int triangleCount() const { return int(indices.size() / 3); }
    // Adds `other` moved by `transform` (normals turned with it).
    void Append(const MeshData& other, const glm::mat4& transform);
    // Recomputes boundsMin/boundsMax from the vertices.
    void ComputeBounds();
};

// How finely round shapes are cut: Full as described, then about half the triangles per step
// down, for shapes seen small. Flat-sided shapes (boxes, planes) are the same at every detail.
enum class Detail { Full, Reduced, Low, Tiny };

// The detail a shape needs when its bounding radius spans `pixelRadius` pixels on screen.
Detail DetailForPixels(float pixelRadius);

class MeshBuilder {
public:
    // Fresh data for `mesh`; an empty mesh for Kind::None.
    static MeshData Build(const engine::Mesh& mesh, Detail detail = Detail::Full);

    // The data for `mesh` at `detail`, built once per distinct description and detail.
    const MeshData& Get(const engine::Mesh& mesh, Detail detail = Detail::Full);
    std::size_t cachedCount() const { return cache_.size(); }

private:
    struct Key {
        engine::Mesh mesh;
        Detail detail;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, MeshData, KeyHash> cache_;
};

}  // namespace render
