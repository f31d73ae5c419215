#pragma once
// A mesh renderer whose mesh has blend shapes: named deformations (a mouth opening, a blink)
// mixed in by weight, 0 (none) to 100 (full). The renderer applies them; the game only sets
// weights. The names come from whoever sets the mesh up.

#include <string>
#include <vector>

#include "engine/graphics/MeshRenderer.h"

namespace engine {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;

    // Gives the mesh these blend shapes, in index order, all at weight 0.
    void SetBlendShapes(std::vector<std::string> names);
    int blendShapeCount() const { return int(names_.size()); }
    // The name of shape `index`; empty when there is no such shape.
    std::string GetBlendShapeName(int index) const;
    // The index of the shape called `name`, or -1.
    int GetBlendShapeIndex(const std::string& name) const;

    // Sets shape `index` to `weight` clamped to [0, 100]; logs an error for a missing index.
    void SetBlendShapeWeight(int index, float weight);
    // The weight of shape `index`; 0 (and an error logged) for a missing index.
    float GetBlendShapeWeight(int index) const;
    const std::vector<float>& blendShapeWeights() const { return weights_; }

private:
    bool CheckIndex(int index, const char* operation) const;

    std::vector<std::string> names_;
    std::vector<float> weights_;
};

}  // namespace engine
