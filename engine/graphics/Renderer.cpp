/*
 * Keeps a list of material slots and, beside it, flags telling which slots hold a copy made here.
 * Assigning a shared material clears the flag. Asking for an own material clones the slot once and
 * sets the flag, so later calls return the same copy.
 */
#include "engine/graphics/Renderer.h"

namespace engine {

namespace {
const MaterialPtr kNoMaterial;
}

const MaterialPtr& Renderer::sharedMaterial() const { return slots_.empty() ? kNoMaterial : slots_[0]; }

void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (slots_.empty()) {
        slots_.push_back(std::move(m));
        return;
    }
    slots_[0] = std::move(m);
    // Without this, a later material() would hand out the shared `m` itself as if it were a copy.
    if (!owned_.empty()) owned_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    slots_ = std::move(materials);
    owned_.clear();
}

MaterialPtr Renderer::OwnCopy(std::size_t slot) {
    if (owned_.size() < slots_.size()) owned_.resize(slots_.size(), false);
    if (!owned_[slot]) {
        slots_[slot] = slots_[slot] ? slots_[slot]->Clone() : Material::Create("Default-Material (Instance)");
        owned_[slot] = true;
    }
    return slots_[slot];
}

MaterialPtr Renderer::material() {
    if (slots_.empty()) SetSharedMaterial(nullptr);
    return OwnCopy(0);
}

std::vector<MaterialPtr> Renderer::materials() {
    std::vector<MaterialPtr> out;
    out.reserve(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) out.push_back(OwnCopy(i));
    return out;
}

}  // namespace engine
