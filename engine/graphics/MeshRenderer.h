#pragma once
// Draws a procedural mesh with its materials (one material per submesh slot; most meshes have one).

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SceneList.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(Mesh m, MaterialPtr material = nullptr);

    Mesh mesh;

    void OnEnable() override;
    void OnDisable() override;

private:
    SceneListEntry<MeshRenderer> listed_;
};

}  // namespace engine
