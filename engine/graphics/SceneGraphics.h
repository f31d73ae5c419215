#pragma once
// The drawing side of a world: the lists of what takes part in drawing the 3D scene. Components
// join their list when enabled on an active object and leave when disabled or destroyed, so a
// renderer reads these lists instead of walking every object. Each world has its own.

#include "engine/core/System.h"
#include "engine/graphics/SceneList.h"

namespace engine {

class BlobShadow;
class BlobShadowGround;
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class Mouth;
class ParticleSystem;
class TrailRenderer;

class SceneGraphics : public System {
public:
    explicit SceneGraphics(World& world);

    // Mesh renderers, skinned ones included.
    SceneList<MeshRenderer>& meshRenderers() { return meshRenderers_; }
    SceneList<ParticleSystem>& particleSystems() { return particleSystems_; }
    SceneList<LineRenderer>& lineRenderers() { return lineRenderers_; }
    SceneList<TrailRenderer>& trailRenderers() { return trailRenderers_; }
    SceneList<Light>& lights() { return lights_; }
    // In the order they started taking part: the first main camera among them is Camera::main().
    SceneList<Camera>& cameras() { return cameras_; }
    SceneList<BlobShadow>& blobShadows() { return blobShadows_; }
    SceneList<BlobShadowGround>& blobShadowGrounds() { return blobShadowGrounds_; }
    SceneList<Mouth>& mouths() { return mouths_; }

private:
    SceneList<MeshRenderer> meshRenderers_;
    SceneList<ParticleSystem> particleSystems_;
    SceneList<LineRenderer> lineRenderers_;
    SceneList<TrailRenderer> trailRenderers_;
    SceneList<Light> lights_;
    SceneList<Camera> cameras_;
    SceneList<BlobShadow> blobShadows_;
    SceneList<BlobShadowGround> blobShadowGrounds_;
    SceneList<Mouth> mouths_;
};

}  // namespace engine
