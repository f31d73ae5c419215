#include "engine/graphics/MeshRenderer.h"

namespace engine {

MeshRenderer::MeshRenderer(Mesh m, MaterialPtr material) : mesh(std::move(m)) {
    if (material) SetSharedMaterial(std::move(material));
}

}  // namespace engine
