/*
 * Orders a frame's items, then packs them into one instance array and runs that index it. Sorting
 * comes first, because Batch merges only neighbours. Each Batch call replaces the previous
 * results, so use them before batching another list.
 */
#include "render/MeshBatches.h"

#include <algorithm>

namespace render {

namespace {

bool SameBatch(const MeshBatch& batch, const MeshItem& item) {
    return batch.mesh == item.mesh && batch.texture == item.texture && batch.mode == item.mode;
}

}  // namespace

void MeshBatches::GroupByMesh(std::vector<MeshItem>& items) {
    // Keeps the capacity for the next frame.
    looks_.resize(0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        MeshItem& item = items[i];
        const std::pair<const GlMesh*, GLuint> look{item.mesh, item.texture};
        // A frame holds a few dozen looks: a scan beats a map's allocations.
        auto it = std::find(looks_.begin(), looks_.end(), look);
        if (it == looks_.end()) it = looks_.insert(looks_.end(), look);
        // Looks A, B, A get groups 0, 1, 0, so the items end up in the order 0, 2, 1. Mode is not
        // part of a look; Batch splits on it.
        item.group = int(it - looks_.begin());
        item.sequence = int(i);
    }
    std::sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
        return a.group != b.group ? a.group < b.group : a.sequence < b.sequence;
    });
}

void MeshBatches::SortBackToFront(std::vector<MeshItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) items[i].sequence = int(i);
    std::sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // Distances must not be NaN, which would break the consistent ordering std::sort needs.
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });
}

void MeshBatches::Batch(const std::vector<MeshItem>& items) {
    instances_.resize(0);
    batches_.resize(0);
    for (const MeshItem& item : items) {
        // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
        // scales the normal's x by 0.5.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        instances_.push_back({item.model, normalMatrix, item.color, item.emission, item.uvTransform});
        if (!batches_.empty() && SameBatch(batches_.back(), item))
            ++batches_.back().count;
        else
            batches_.push_back({item.mesh, item.texture, item.mode, int(instances_.size()) - 1, 1});
    }
}

}  // namespace render
