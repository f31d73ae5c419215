#include "engine/core/StackLayout.h"

#include "engine/core/Transform.h"

namespace engine {

void StackLayout::Awake() { restScale_ = transform().localScale(); }

void StackLayout::LateUpdate() {
    // Only a change in the subtree can move a place: a steady pile costs one comparison a frame.
    if (arranged_ && transform().structureVersion() == arrangedVersion_) return;
    Arrange();
}

void StackLayout::Arrange() {
    Transform& t = transform();
    const int count = t.childCount();
    for (int i = 0; i < count; ++i) t.GetChild(i).SetLocalPosition(spacing * float(i));
    // Each child takes one spacing, the last one included.
    const float length = glm::length(spacing) * float(count);
    const float shrink = maxLength > 0 && length > maxLength ? maxLength / length : 1.0f;
    t.SetLocalScale(restScale_ * shrink);
    arrangedVersion_ = t.structureVersion();
    arranged_ = true;
}

}  // namespace engine
