/*
 * Lists the renderer with the scene while it is enabled; a null material passed to the constructor
 * is skipped rather than assigned.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

MeshRenderer::MeshRenderer(Mesh m, MaterialPtr material) : mesh(std::move(m)) {
    if (material) SetSharedMaterial(std::move(material));
}

void MeshRenderer::OnEnable() { world().GetSystem<SceneGraphics>().meshRenderers().Add(*this, listed_); }

void MeshRenderer::OnDisable() { listed_.Leave(); }

}  // namespace engine
