#pragma once
// A frame's meshes put in drawing order and cut into runs of the same mesh and texture, so each run is one
// instanced draw call: a software rasteriser pays far more per call than per triangle.

#include <utility>
#include <vector>

#include "engine/graphics/Material.h"
#include "render/GlMeshCache.h"

namespace render {

// One mesh renderer's drawing this frame.
struct MeshItem {
    const GlMesh* mesh = nullptr;
    const MeshData* shape = nullptr;  // the coarse shape that judges whether nearer items hide it
    glm::mat4 model{1};
    engine::Color color;
    engine::vec3 emission{0, 0, 0};
    GLuint texture = 0;  // none: the colour alone
    glm::vec4 uvTransform{1, 1, 0, 0};
    engine::Material::RenderMode mode = engine::Material::RenderMode::Opaque;
    int sortingOrder = 0;
    float distance = 0;  // from the camera, for back-to-front order
    // Sort keys the batching sets: ties keep their given order without a stable sort's buffer.
    int group = 0;
    int sequence = 0;
};

struct MeshBatch {
    const GlMesh* mesh = nullptr;
    GLuint texture = 0;
    engine::Material::RenderMode mode = engine::Material::RenderMode::Opaque;
    int first = 0;  // into MeshBatches::instances
    int count = 0;
};

// The frame's batches, kept from frame to frame with their scratch space, so a steady frame
// allocates nothing.
class MeshBatches {
public:
    // Opaque items may be drawn in any order: groups them by mesh and texture, in the order each
    // pair first appears, items of a pair in their given order.
    void GroupByMesh(std::vector<MeshItem>& items);
    // Blended items are drawn by sorting order, then farthest first; ties keep their given order.
    static void SortBackToFront(std::vector<MeshItem>& items);
    // Replaces the batches with the items' instances in the given order, consecutive items of the
    // same mesh, texture and mode in one batch.
    void Batch(const std::vector<MeshItem>& items);

    const std::vector<MeshInstance>& instances() const { return instances_; }
    const std::vector<MeshBatch>& batches() const { return batches_; }

private:
    std::vector<std::pair<const GlMesh*, GLuint>> looks_;  // mesh and texture pairs in first-seen order
    std::vector<MeshInstance> instances_;
    std::vector<MeshBatch> batches_;
};

}  // namespace render
