#include "render/MeshBatches.h"

#include <algorithm>
#include <unordered_map>

namespace render {

void GroupByMesh(std::vector<MeshItem>& items) {
    std::unordered_map<const GlMesh*, int> firstSeen;
    for (const MeshItem& item : items) firstSeen.emplace(item.mesh, int(firstSeen.size()));
    std::stable_sort(items.begin(), items.end(), [&firstSeen](const MeshItem& a, const MeshItem& b) {
        return firstSeen.at(a.mesh) < firstSeen.at(b.mesh);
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
        out.instances.push_back({item.model, normalMatrix, item.color, item.emission});
        if (!out.batches.empty() && out.batches.back().mesh == item.mesh && out.batches.back().mode == item.mode)
            ++out.batches.back().count;
        else
            out.batches.push_back({item.mesh, item.mode, int(out.instances.size()) - 1, 1});
    }
    return out;
}

}  // namespace render
