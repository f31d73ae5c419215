#pragma once
// What every drawn component has: material slots, shadow flags and a draw order. A renderer
// draws while it is enabled on an object active in the hierarchy (isActiveAndEnabled).
//
// Shared or own material: sharedMaterial() is the material as assigned (often shared with other
// renderers); material() gives this renderer a copy of it on first access and returns that copy
// from then on, so changing it changes this renderer alone.

#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

namespace engine {

class Renderer : public Component {
public:
    bool castShadows = true;
    bool receiveShadows = true;
    // Among transparent things, higher orders draw later (on top).
    int sortingOrder = 0;

    // Slot 0 as assigned, or nullptr (the renderer then draws a plain white surface).
    const MaterialPtr& sharedMaterial() const;
    // Puts `m` itself in slot 0: later changes to `m` show here and wherever else it is used.
    void SetSharedMaterial(MaterialPtr m);
    const std::vector<MaterialPtr>& sharedMaterials() const { return slots_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);

    // This renderer's own copy of slot 0, made on first access (a default material when empty).
    MaterialPtr material();
    // The same as SetSharedMaterial: the renderer uses `m` itself, not a copy.
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
    // Own copies of every slot, made as for material().
    std::vector<MaterialPtr> materials();

private:
    MaterialPtr OwnCopy(std::size_t slot);

    std::vector<MaterialPtr> slots_;
    // The slot holds the copy this renderer made; empty until it makes one, as most renderers
    // only share their materials.
    std::vector<bool> owned_;
};

}  // namespace engine
