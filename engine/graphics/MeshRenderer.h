#pragma once
// Draws a procedural mesh with its materials (one material per submesh slot; most meshes have one).

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(Mesh m, MaterialPtr material = nullptr);

    Mesh mesh;
};

}  // namespace engine
