#include "render/MeshBatches.h"

#include <algorithm>
#include <map>
#include <utility>

namespace render {

namespace {

std::pair<const GlMesh*, GLuint> Look(const MeshItem& item) { return {item.mesh, item.texture}; }

bool SameBatch(const MeshBatch& batch, const MeshItem& item) {
    return batch.mesh == item.mesh && batch.texture == item.texture && batch.mode == item.mode;
}

}  // namespace

void GroupByMesh(std::vector<MeshItem>& items) {
    std::map<std::pair<const GlMesh*, GLuint>, int> firstSeen;
    for (const MeshItem& item : items) firstSeen.emplace(Look(item), int(firstSeen.size()));
    std::stable_sort(items.begin(), items.end(), [&firstSeen](const MeshItem& a, const MeshItem& b) {
        return firstSeen.at(Look(a)) < firstSeen.at(Look(b));
    });
}

void SortBackToFront(std::vector<MeshItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.distance > b.distance;
    });
}

MeshBatches BatchInOrder(const std::vector<MeshItem>& items) {
    MeshBatches out;
    out.instances.reserve(items.size());
    for (const MeshItem& item : items) {
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        out.instances.push_back({item.model, normalMatrix, item.color, item.emission, item.uvTransform});
        if (!out.batches.empty() && SameBatch(out.batches.back(), item))
            ++out.batches.back().count;
        else
            out.batches.push_back({item.mesh, item.texture, item.mode, int(out.instances.size()) - 1, 1});
    }
    return out;
}

}  // namespace render
