#include "render/SceneFrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/BlobShadowGround.h"
#include "engine/graphics/ColorOps.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Mouth.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SceneGraphics.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "render/CameraView.h"
#include "render/GlMeshCache.h"
#include "render/GlTextureCache.h"

namespace render {

using engine::Color;
using engine::Material;
using engine::vec3;

namespace {

// The look when the scene leaves something out: a warm sun from above and behind.
const vec3 kDefaultLightDirection = glm::normalize(vec3(0.35f, -1.0f, 0.55f));
const vec3 kDefaultLightColor{1.0f, 0.97f, 0.9f};
const engine::Mesh kMouthMesh = engine::Mesh::Sphere(0.5f);
// Hiding is judged on a coarse depth picture this many cells tall (or the framebuffer's height,
// if less), from each mesh's shape at this detail: far cheaper than the drawing it saves.
constexpr int kOcclusionRows = 240;
constexpr Detail kOcclusionDetail = Detail::Tiny;
// A blob shadow's reach as the hiding test sees it: a flat disc of radius 1 facing up.
const MeshData kBlobShape = MeshBuilder::Build(engine::Mesh::Cylinder(1.0f, 0.0f), Detail::Low);

Color MaterialColor(const engine::Renderer& r) {
    const engine::MaterialPtr& m = r.sharedMaterial();
    return m ? m->color : Color{};
}

Material::RenderMode ModeOf(const engine::Renderer& r, const Color& color) {
    const engine::MaterialPtr& m = r.sharedMaterial();
    Material::RenderMode mode = m ? m->renderMode : Material::RenderMode::Opaque;
    // A faded colour on an opaque material still has to blend, or a fade-out would pop.
    if (mode == Material::RenderMode::Opaque && color.a < 0.999f) mode = Material::RenderMode::Transparent;
    return mode;
}

vec3 EmissionOf(const engine::Renderer& r) {
    const engine::MaterialPtr& m = r.sharedMaterial();
    if (!m || !m->HasProperty("_EmissionColor")) return vec3(0);
    const Color e = m->GetColor("_EmissionColor");
    return {e.r, e.g, e.b};
}

float MaxScale(const glm::mat4& m) {
    return std::max({glm::length(vec3(m[0])), glm::length(vec3(m[1])), glm::length(vec3(m[2]))});
}

// The world-space sphere around a mesh's bounds.
std::pair<vec3, float> BoundingSphere(const MeshData& data, const glm::mat4& model) {
    const vec3 centre = (data.boundsMin + data.boundsMax) * 0.5f;
    const float radius = glm::length(data.boundsMax - data.boundsMin) * 0.5f * MaxScale(model);
    return {vec3(model * glm::vec4(centre, 1)), radius};
}

// Low on the face's front (faces look down their local -z, as quads do), wider as it opens.
glm::mat4 MouthModel(const MeshData& face, const glm::mat4& faceModel, float opening) {
    const vec3 centre = (face.boundsMin + face.boundsMax) * 0.5f;
    const vec3 half = (face.boundsMax - face.boundsMin) * 0.5f;
    const vec3 at = centre + vec3(0, -0.25f * half.y, -0.85f * half.z);
    // The unit sphere is 1 across: scale by full extents.
    const vec3 size = vec3(0.9f * half.x, half.y * (0.1f + 0.6f * opening), 0.4f * half.z);
    return faceModel * glm::scale(glm::translate(glm::mat4(1), at), size);
}

}  // namespace

SceneFrameBuilder::SceneFrameBuilder(GlMeshCache& meshes, GlTextureCache& textures)
    : meshes_(meshes), textures_(textures) {}

void SceneFrameBuilder::Clear() {
    opaque_.resize(0);
    transparent_.resize(0);
    shadows_.resize(0);
    blended_.resize(0);
    additive_.resize(0);
    ground_.resize(0);
    casters_.resize(0);
    counts_ = {};
    lighting_ = {kDefaultLightDirection, kDefaultLightColor};
}

void SceneFrameBuilder::Build(engine::SceneGraphics& graphics, const CameraView& view, int widthPx, int heightPx,
                              float hazeEnd) {
    Clear();
    view_ = &view;
    heightPx_ = heightPx;
    hazeEnd_ = hazeEnd;
    AddLight(graphics);
    AddGround(graphics);
    AddCasters(graphics);
    graphics.meshRenderers().ForEach([this](const engine::MeshRenderer& r) { AddMesh(r); });
    graphics.mouths().ForEach([this](const engine::Mouth& m) { AddMouth(m); });
    Occlude(widthPx, heightPx);
    graphics.particleSystems().ForEach([this](const engine::ParticleSystem& ps) { AddParticles(ps); });
    graphics.lineRenderers().ForEach([this](const engine::LineRenderer& l) { AddLine(l); });
    graphics.trailRenderers().ForEach([this](const engine::TrailRenderer& t) { AddTrail(t); });
    AddShadows();
}

// The first directional light lights the scene.
void SceneFrameBuilder::AddLight(engine::SceneGraphics& graphics) {
    const engine::Light* light = graphics.lights().FindFirst(
        [](const engine::Light& l) { return l.type == engine::Light::Type::Directional; });
    if (!light) return;
    lighting_.direction = light->direction();
    lighting_.color = vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
}

void SceneFrameBuilder::AddGround(engine::SceneGraphics& graphics) {
    graphics.blobShadowGrounds().ForEach([this](const engine::BlobShadowGround& g) {
        const auto* collider = g.GetComponent<engine::Collider>();
        if (collider && collider->isActiveAndEnabled() && !collider->isTrigger()) ground_.push_back(collider->volume());
    });
}

void SceneFrameBuilder::AddCasters(engine::SceneGraphics& graphics) {
    graphics.blobShadows().ForEach(
        [this](const engine::BlobShadow& s) { casters_.push_back({&s.gameObject(), &s, 0.0f}); });
    std::sort(casters_.begin(), casters_.end(),
              [](const Caster& a, const Caster& b) { return a.object < b.object; });
}

void SceneFrameBuilder::AddMesh(const engine::MeshRenderer& r) {
    if (r.mesh.kind == engine::Mesh::Kind::None) return;
    const GlMesh& full = meshes_.Get(r.mesh);
    const glm::mat4& model = r.transform().localToWorldMatrix();
    if (r.castShadows && !casters_.empty()) AddFootprint(r, *full.data, model);
    const Color color = MaterialColor(r);
    MeshItem item{.model = model, .color = color, .emission = EmissionOf(r), .mode = ModeOf(r, color),
                  .sortingOrder = r.sortingOrder};
    if (!Cull(item, r.mesh, full)) return;
    if (const engine::MaterialPtr& m = r.sharedMaterial(); m && !m->mainTexture.empty()) {
        item.texture = textures_.Get(m->mainTexture);
        item.uvTransform = {m->mainTextureScale, m->mainTextureOffset};
    }
    Push(item);
}

void SceneFrameBuilder::AddMouth(const engine::Mouth& mouth) {
    const engine::SkinnedMeshRenderer* face = mouth.face();
    if (!face || !face->isActiveAndEnabled() || face->mesh.kind == engine::Mesh::Kind::None) return;
    const glm::mat4 model = MouthModel(*meshes_.Get(face->mesh).data, face->transform().localToWorldMatrix(),
                                       mouth.opening());
    MeshItem item{.model = model, .color = mouth.color, .mode = ModeOf(*face, mouth.color),
                  .sortingOrder = face->sortingOrder};
    if (Cull(item, kMouthMesh, meshes_.Get(kMouthMesh))) Push(item);
}

bool SceneFrameBuilder::Cull(MeshItem& item, const engine::Mesh& mesh, const GlMesh& full) {
    const auto [centre, radius] = BoundingSphere(*full.data, item.model);
    item.distance = glm::distance(centre, view_->position);
    // Past the haze's end a mesh is drawn in the background's colour over the background.
    if (item.distance - radius > hazeEnd_ || !view_->frustum.IntersectsSphere(centre, radius)) {
        ++counts_.meshesCulled;
        return false;
    }
    const Detail detail = DetailForPixels(view_->PixelRadius(centre, radius, heightPx_));
    item.mesh = detail == Detail::Full ? &full : &meshes_.Get(mesh, detail);
    item.shape = &meshes_.Shape(mesh, kOcclusionDetail);
    return true;
}

void SceneFrameBuilder::Push(const MeshItem& item) {
    (item.mode == Material::RenderMode::Opaque ? opaque_ : transparent_).push_back(item);
}

void SceneFrameBuilder::Occlude(int widthPx, int heightPx) {
    const int rows = std::min(heightPx, kOcclusionRows);
    occlusion_.Reset(heightPx > 0 ? int(std::lround(float(rows) * float(widthPx) / float(heightPx))) : 0, rows);
    // Nearest first, so each opaque item is tested against all that may hide it; ties keep the
    // order the scene listed them in.
    for (std::size_t i = 0; i < opaque_.size(); ++i) opaque_[i].sequence = int(i);
    std::sort(opaque_.begin(), opaque_.end(), [](const MeshItem& a, const MeshItem& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.sequence < b.sequence;
    });
    auto hidden = [this](const MeshItem& item) {
        const bool shows = occlusion_.Test(*item.shape, view_->viewProjection * item.model,
                                           item.mode == Material::RenderMode::Opaque);
        if (!shows) ++counts_.meshesCulled;
        return !shows;
    };
    std::erase_if(opaque_, hidden);
    std::erase_if(transparent_, hidden);
    for (const std::vector<MeshItem>* items : {&opaque_, &transparent_})
        for (const MeshItem& item : *items) {
            ++counts_.meshesDrawn;
            counts_.triangles += item.mesh->indexCount / 3;
        }
}

std::vector<ColorVertex>& SceneFrameBuilder::StreamFor(const engine::Renderer& r) {
    const engine::MaterialPtr& m = r.sharedMaterial();
    return m && m->renderMode == Material::RenderMode::Additive ? additive_ : blended_;
}

void SceneFrameBuilder::AddParticles(const engine::ParticleSystem& ps) {
    if (ps.particles().empty()) return;
    const glm::mat4 toWorld = ps.particleToWorldMatrix();
    const Color tint = MaterialColor(ps);
    std::vector<ColorVertex>& out = StreamFor(ps);
    for (const engine::Particle& p : ps.particles()) {
        const vec3 at = vec3(toWorld * glm::vec4(p.position, 1));
        AppendBillboard(out, at, view_->right, view_->up, p.size, engine::MultiplyColor(p.color, tint));
    }
    counts_.particles += ps.particleCount();
}

// Draws the ribbon through points_ as gathered for `r`.
void SceneFrameBuilder::AddRibbon(const engine::StrokeRenderer& r) {
    if (points_.size() < 2) return;
    const Color tint = MaterialColor(r);
    for (RibbonPoint& p : points_) p.color = engine::MultiplyColor(p.color, tint);
    AppendRibbon(StreamFor(r), points_, view_->position);
    ++counts_.ribbons;
}

void SceneFrameBuilder::AddLine(const engine::LineRenderer& line) {
    const int n = line.positionCount();
    points_.resize(0);
    for (int i = 0; i < n + (line.loop && n > 2 ? 1 : 0); ++i) {
        const float t = n > 1 ? float(i) / float(n - 1 + (line.loop ? 1 : 0)) : 0;
        points_.push_back({line.GetWorldPosition(i % n), line.WidthAt(t), line.ColorAt(t)});
    }
    AddRibbon(line);
}

void SceneFrameBuilder::AddTrail(const engine::TrailRenderer& trail) {
    // From the object (the ribbon's start) back through the newest points to the oldest.
    points_.resize(0);
    points_.push_back({trail.transform().position(), trail.WidthAt(0), trail.ColorAt(0)});
    for (auto it = trail.points().rbegin(); it != trail.points().rend(); ++it) {
        const float t = trail.AgeFraction(*it);
        points_.push_back({it->position, trail.WidthAt(t), trail.ColorAt(t)});
    }
    AddRibbon(trail);
}

// A caster's footprint is the widest of the shadow-casting meshes in its tree: half the mesh's
// widest horizontal extent, counted for every caster above it.
void SceneFrameBuilder::AddFootprint(const engine::MeshRenderer& r, const MeshData& data, const glm::mat4& m) {
    const vec3 half = (data.boundsMax - data.boundsMin) * 0.5f;
    const float radius = std::max(half.x * glm::length(vec3(m[0])), half.z * glm::length(vec3(m[2])));
    for (const engine::Transform* t = &r.transform(); t; t = t->parent()) {
        const engine::GameObject* obj = &t->gameObject();
        auto it = std::lower_bound(casters_.begin(), casters_.end(), obj,
                                   [](const Caster& c, const engine::GameObject* o) { return c.object < o; });
        if (it != casters_.end() && it->object == obj) it->footprint = std::max(it->footprint, radius);
    }
}

void SceneFrameBuilder::AddShadows() {
    for (const Caster& caster : casters_) {
        const engine::BlobShadow& shadow = *caster.shadow;
        const float radius = std::min(caster.footprint, shadow.maxRadius);
        if (radius <= 0) continue;
        const vec3 at = caster.object->transform().position();
        const float floor = GroundBelow(at);
        const float height = at.y - floor;
        if (height < -0.05f || height > shadow.fadeHeight) continue;
        Color color = shadow.color;
        color.a *= 1.0f - height / shadow.fadeHeight;
        const vec3 centre{at.x, floor + 0.02f, at.z};
        const float blobRadius = radius * (1.0f + 0.08f * height);
        // Blended soft blobs under a row of meshes standing close cost the rasteriser as much as
        // meshes; those the meshes wholly cover are left out.
        const glm::mat4 placed = glm::scale(glm::translate(glm::mat4(1), centre), vec3(blobRadius, 1, blobRadius));
        if (!occlusion_.Test(kBlobShape, view_->viewProjection * placed, /*occludes=*/false)) continue;
        AppendGroundBlob(shadows_, centre, blobRadius, color);
        ++counts_.shadows;
    }
}

// The height of the nearest solid surface under `at`, or 0 (the floor) when there is none.
float SceneFrameBuilder::GroundBelow(vec3 at) const {
    const engine::Ray down{at, {0, -1, 0}};
    float nearest = 20.0f;
    bool hit = false;
    for (const engine::Volume& v : ground_) {
        float d = 0;
        if (v.Raycast(down, nearest, d) && d <= nearest) {
            nearest = d;
            hit = true;
        }
    }
    return hit ? at.y - nearest : 0.0f;
}

}  // namespace render
