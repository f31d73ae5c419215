/*
 * Stores blend shape names and weights in two vectors of equal length, where one index means the
 * same shape. SetBlendShapes replaces both together. The weight accessors go through one range
 * check that logs an error, while the name lookups answer a bad request quietly.
 */
#include "engine/graphics/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr float kMaxWeight = 100.0f;
}

void SkinnedMeshRenderer::SetBlendShapes(std::vector<std::string> names) {
    names_ = std::move(names);
    weights_.assign(names_.size(), 0.0f);
}

std::string SkinnedMeshRenderer::GetBlendShapeName(int index) const {
    return index >= 0 && index < blendShapeCount() ? names_[index] : std::string();
}

int SkinnedMeshRenderer::GetBlendShapeIndex(const std::string& name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    // When two shapes have the same name, the lower index wins.
    return it == names_.end() ? -1 : int(it - names_.begin());
}

bool SkinnedMeshRenderer::CheckIndex(int index, const char* operation) const {
    if (index >= 0 && index < blendShapeCount()) return true;
    Debug::LogError(std::string(operation) + ": blend shape index " + std::to_string(index) +
                    " is out of range on '" + gameObject().name() + "' (it has " +
                    std::to_string(blendShapeCount()) + ")");
    return false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!CheckIndex(index, "SetBlendShapeWeight")) return;
    // NaN is tested first because clamp only compares, and every comparison with NaN is false, so
    // it would pass through. A weight of 130 is stored as 100.
    weights_[index] = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, kMaxWeight);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return CheckIndex(index, "GetBlendShapeWeight") ? weights_[index] : 0.0f;
}

}  // namespace engine
