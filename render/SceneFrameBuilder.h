#pragma once
// Gathers what one frame of the 3D scene draws from the lists of a world's SceneGraphics: mesh
// items culled (outside the view, past the haze, or hidden behind nearer opaque meshes) and given
// a level of detail, camera-facing geometry for particles, ribbons and blob shadows (those hidden
// behind opaque meshes left out), and the light. Its lists are kept from frame to frame (cleared,
// capacity kept), so a steady frame allocates nothing.

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Volume.h"
#include "render/MeshBatches.h"
#include "render/OcclusionBuffer.h"
#include "render/StrokeGeometry.h"

namespace engine {
class BlobShadow;
class GameObject;
class MeshRenderer;
class Renderer;
class SceneGraphics;
class StrokeRenderer;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;
class Mouth;
}  // namespace engine

namespace render {

class GlMeshCache;
class GlTextureCache;
struct CameraView;

struct SceneLighting {
    engine::vec3 direction;
    engine::vec3 color;
};

// What a frame counts as it is gathered.
struct SceneFrameCounts {
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int triangles = 0;
    int particles = 0;
    int ribbons = 0;
    int shadows = 0;
};

class SceneFrameBuilder {
public:
    SceneFrameBuilder(GlMeshCache& meshes, GlTextureCache& textures);

    // Replaces the lists with what `graphics` holds as seen in `view` on a framebuffer of
    // widthPx x heightPx; meshes whose nearest point lies past `hazeEnd` are left out like those
    // outside the view. Opaque items come nearest first.
    void Build(engine::SceneGraphics& graphics, const CameraView& view, int widthPx, int heightPx, float hazeEnd);

    std::vector<MeshItem>& opaque() { return opaque_; }
    std::vector<MeshItem>& transparent() { return transparent_; }
    const std::vector<ColorVertex>& shadows() const { return shadows_; }
    const std::vector<ColorVertex>& blended() const { return blended_; }
    const std::vector<ColorVertex>& additive() const { return additive_; }
    const SceneLighting& lighting() const { return lighting_; }
    const SceneFrameCounts& counts() const { return counts_; }

private:
    struct Caster {
        const engine::GameObject* object;
        const engine::BlobShadow* shadow;
        float footprint;
    };

    void Clear();
    void AddLight(engine::SceneGraphics& graphics);
    void AddGround(engine::SceneGraphics& graphics);
    void AddCasters(engine::SceneGraphics& graphics);
    void AddMesh(const engine::MeshRenderer& r);
    void AddMouth(const engine::Mouth& mouth);
    // Culls the item by the bounds of `mesh` (uploaded as `full`) and picks its level of detail;
    // false when culled.
    bool Cull(MeshItem& item, const engine::Mesh& mesh, const GlMesh& full);
    void Push(const MeshItem& item);
    // Leaves out the items that nearer opaque ones hide, and counts what is left.
    void Occlude(int widthPx, int heightPx);
    std::vector<ColorVertex>& StreamFor(const engine::Renderer& r);
    void AddParticles(const engine::ParticleSystem& ps);
    void AddRibbon(const engine::StrokeRenderer& r);
    void AddLine(const engine::LineRenderer& line);
    void AddTrail(const engine::TrailRenderer& trail);
    void AddFootprint(const engine::MeshRenderer& r, const MeshData& data, const glm::mat4& model);
    void AddShadows();
    float GroundBelow(engine::vec3 at) const;

    GlMeshCache& meshes_;
    GlTextureCache& textures_;
    const CameraView* view_ = nullptr;
    int heightPx_ = 0;
    float hazeEnd_ = 0;

    std::vector<MeshItem> opaque_, transparent_;
    std::vector<ColorVertex> shadows_, blended_, additive_;
    SceneLighting lighting_;
    SceneFrameCounts counts_;
    std::vector<engine::Volume> ground_;
    std::vector<Caster> casters_;  // ordered by object, to find an object's caster by search
    std::vector<RibbonPoint> points_;
    OcclusionBuffer occlusion_;
};

}  // namespace render
