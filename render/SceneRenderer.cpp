#include "render/SceneRenderer.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ColorOps.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Volume.h"
#include "render/CameraView.h"
#include "render/GlMeshCache.h"
#include "render/GlTextureCache.h"
#include "render/MeshBatches.h"
#include "render/Shaders.h"
#include "render/StrokeGeometry.h"

namespace render {

using engine::Color;
using engine::Material;
using engine::vec3;

namespace {

// The look when the scene leaves something out: a soft sky and a warm sun from above and behind.
const Color kDefaultBackground{0.62f, 0.82f, 0.95f, 1};
const vec3 kDefaultLightDirection = glm::normalize(vec3(0.35f, -1.0f, 0.55f));
const Color kMouthColor{0.38f, 0.07f, 0.14f, 1};
const engine::Mesh kMouthMesh = engine::Mesh::Sphere(0.5f);

struct Lighting {
    vec3 direction = kDefaultLightDirection;
    vec3 color{1.0f, 0.97f, 0.9f};
};

struct FrameLists {
    std::vector<MeshItem> opaque, transparent;
    std::vector<ColorVertex> shadows, blended, additive;
    Lighting lighting;
};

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

// How far a blend-shaped face's mouth is open: its strongest shape, 0 to 1. Such faces look down
// their local -z, as quads do.
float MouthOpening(const engine::SkinnedMeshRenderer& skin) {
    float strongest = 0;
    for (float w : skin.blendShapeWeights()) strongest = std::max(strongest, w);
    return strongest / 100.0f;
}

glm::mat4 MouthModel(const MeshData& face, const glm::mat4& faceModel, float opening) {
    const vec3 centre = (face.boundsMin + face.boundsMax) * 0.5f;
    const vec3 half = (face.boundsMax - face.boundsMin) * 0.5f;
    const vec3 at = centre + vec3(0, -0.25f * half.y, -0.85f * half.z);
    // The unit sphere is 1 across: scale by full extents.
    const vec3 size = vec3(0.9f * half.x, half.y * (0.1f + 0.6f * opening), 0.4f * half.z);
    return faceModel * glm::scale(glm::translate(glm::mat4(1), at), size);
}

// Where distance haze begins and where it has turned everything the background's colour.
glm::vec2 HazeRange(float farPlane) { return {std::min(60.0f, farPlane * 0.5f), std::min(170.0f, farPlane)}; }

class FrameBuilder {
public:
    FrameBuilder(GlMeshCache& meshes, GlTextureCache& textures, const CameraView& view, int heightPx, float hazeEnd,
                 SceneRenderer::Stats& stats)
        : meshes_(meshes), textures_(textures), view_(view), heightPx_(heightPx), hazeEnd_(hazeEnd), stats_(stats) {}

    // One pass over the world's objects: every world-wide search costs a walk over thousands of
    // objects once chains grow long.
    FrameLists Build(engine::World& world) {
        for (const auto& owned : world.objects()) {
            engine::GameObject& obj = *owned;
            if (!obj.activeInHierarchy()) continue;
            bool castsBlob = obj.CompareTag("Player");
            for (const auto& component : obj.components()) castsBlob = Visit(*component) || castsBlob;
            if (castsBlob) {
                casterIndex_.emplace(&obj, casters_.size());
                casters_.push_back({&obj, 0.0f});
            }
        }
        MeasureFootprints();
        AddShadows();
        return std::move(lists_);
    }

private:
    // Takes what the frame needs from one component; true for a body, whose object casts a blob.
    bool Visit(engine::Component& component) {
        // Renderers first and one cast for all of them: they are most of what a scene holds.
        if (auto* renderer = dynamic_cast<engine::Renderer*>(&component)) {
            if (renderer->isActiveAndEnabled()) AddRenderer(*renderer);
        } else if (auto* collider = dynamic_cast<engine::Collider*>(&component)) {
            if (collider->isActiveAndEnabled()) AddGround(*collider);
        } else if (dynamic_cast<engine::Rigidbody*>(&component)) {
            return true;
        } else if (auto* light = dynamic_cast<engine::Light*>(&component)) {
            if (light->isActiveAndEnabled()) AddLight(*light);
        }
        return false;
    }

    void AddRenderer(engine::Renderer& r) {
        if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(&r)) AddMesh(*mesh);
        else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(&r)) AddParticles(*ps);
        else if (auto* line = dynamic_cast<engine::LineRenderer*>(&r)) AddLine(*line);
        else if (auto* trail = dynamic_cast<engine::TrailRenderer*>(&r)) AddTrail(*trail);
    }

    // The first directional light lights the scene.
    void AddLight(const engine::Light& light) {
        if (lightFound_ || light.type != engine::Light::Type::Directional) return;
        lightFound_ = true;
        lists_.lighting.direction = light.direction();
        lists_.lighting.color = vec3(light.color.r, light.color.g, light.color.b) * light.intensity;
    }

    // Shadows fall on solid colliders.
    void AddGround(const engine::Collider& collider) {
        if (!collider.isTrigger()) ground_.push_back(collider.volume());
    }

    void AddMesh(engine::MeshRenderer& r) {
        if (r.mesh.kind == engine::Mesh::Kind::None) return;
        const GlMesh& full = meshes_.Get(r.mesh);
        const glm::mat4& model = r.transform().localToWorldMatrix();
        if (r.castShadows) AddFootprint(r, *full.data, model);
        const auto [centre, radius] = BoundingSphere(*full.data, model);
        const float distance = glm::distance(centre, view_.position);
        // Past the haze's end a mesh is drawn in the background's colour over the background.
        if (distance - radius > hazeEnd_ || !view_.frustum.IntersectsSphere(centre, radius)) {
            ++stats_.meshesCulled;
            return;
        }
        const Detail detail = DetailForPixels(view_.PixelRadius(centre, radius, heightPx_));
        const GlMesh& mesh = detail == Detail::Full ? full : meshes_.Get(r.mesh, detail);
        const Color color = MaterialColor(r);
        MeshItem item{.mesh = &mesh, .model = model, .color = color, .emission = EmissionOf(r),
                      .mode = ModeOf(r, color), .sortingOrder = r.sortingOrder, .distance = distance};
        if (const engine::MaterialPtr& m = r.sharedMaterial(); m && !m->mainTexture.empty()) {
            item.texture = textures_.Get(m->mainTexture);
            item.uvTransform = {m->mainTextureScale, m->mainTextureOffset};
        }
        Push(item);
        if (auto* skin = dynamic_cast<engine::SkinnedMeshRenderer*>(&r); skin && skin->blendShapeCount() > 0)
            Push({.mesh = &meshes_.Get(kMouthMesh), .model = MouthModel(*mesh.data, model, MouthOpening(*skin)),
                  .color = kMouthColor, .sortingOrder = r.sortingOrder});
    }

    void Push(const MeshItem& item) {
        (item.mode == Material::RenderMode::Opaque ? lists_.opaque : lists_.transparent).push_back(item);
        ++stats_.meshesDrawn;
        stats_.triangles += item.mesh->indexCount / 3;
    }

    std::vector<ColorVertex>& StreamFor(const engine::Renderer& r) {
        const engine::MaterialPtr& m = r.sharedMaterial();
        return m && m->renderMode == Material::RenderMode::Additive ? lists_.additive : lists_.blended;
    }

    void AddParticles(engine::ParticleSystem& ps) {
        if (ps.particles().empty()) return;
        const glm::mat4 toWorld = ps.particleToWorldMatrix();
        const Color tint = MaterialColor(ps);
        std::vector<ColorVertex>& out = StreamFor(ps);
        for (const engine::Particle& p : ps.particles()) {
            const vec3 at = vec3(toWorld * glm::vec4(p.position, 1));
            AppendBillboard(out, at, view_.right, view_.up, p.size, engine::MultiplyColor(p.color, tint));
        }
        stats_.particles += ps.particleCount();
    }

    void AddRibbon(const engine::StrokeRenderer& r, std::vector<RibbonPoint> points) {
        if (points.size() < 2) return;
        const Color tint = MaterialColor(r);
        for (RibbonPoint& p : points) p.color = engine::MultiplyColor(p.color, tint);
        AppendRibbon(StreamFor(r), points, view_.position);
        ++stats_.ribbons;
    }

    void AddLine(const engine::LineRenderer& line) {
        const int n = line.positionCount();
        std::vector<RibbonPoint> points;
        for (int i = 0; i < n + (line.loop && n > 2 ? 1 : 0); ++i) {
            const float t = n > 1 ? float(i) / float(n - 1 + (line.loop ? 1 : 0)) : 0;
            points.push_back({line.GetWorldPosition(i % n), line.WidthAt(t), line.ColorAt(t)});
        }
        AddRibbon(line, std::move(points));
    }

    void AddTrail(const engine::TrailRenderer& trail) {
        // From the object (the ribbon's start) back through the newest points to the oldest.
        std::vector<RibbonPoint> points{{trail.transform().position(), trail.WidthAt(0), trail.ColorAt(0)}};
        for (auto it = trail.points().rbegin(); it != trail.points().rend(); ++it) {
            const float t = trail.AgeFraction(*it);
            points.push_back({it->position, trail.WidthAt(t), trail.ColorAt(t)});
        }
        AddRibbon(trail, std::move(points));
    }

    // Half the widest horizontal extent of a shadow-casting mesh, for the casters above it.
    void AddFootprint(const engine::MeshRenderer& r, const MeshData& data, const glm::mat4& m) {
        const vec3 half = (data.boundsMax - data.boundsMin) * 0.5f;
        const float radius = std::max(half.x * glm::length(vec3(m[0])), half.z * glm::length(vec3(m[2])));
        footprints_.push_back({&r.transform(), radius});
    }

    // A caster's footprint is the widest of the shadow-casting meshes in its tree.
    void MeasureFootprints() {
        for (const auto& [transform, radius] : footprints_)
            for (const engine::Transform* t = transform; t; t = t->parent())
                if (auto it = casterIndex_.find(&t->gameObject()); it != casterIndex_.end())
                    casters_[it->second].second = std::max(casters_[it->second].second, radius);
    }

    // Moving bodies and the player get a soft dark disc on the ground below them.
    void AddShadows() {
        for (const auto& [obj, footprint] : casters_) {
            const float radius = std::min(footprint, 3.0f);
            if (radius <= 0) continue;
            const vec3 at = obj->transform().position();
            const float floor = GroundBelow(at);
            const float height = at.y - floor;
            if (height < -0.05f || height > 8.0f) continue;
            const float fade = 1.0f - height / 8.0f;
            AppendGroundBlob(lists_.shadows, {at.x, floor + 0.02f, at.z}, radius * (1.0f + 0.08f * height),
                             {0.25f, 0.2f, 0.35f, 0.5f * fade});
            ++stats_.shadows;
        }
    }

    // The height of the nearest solid surface under `at`, or 0 (the floor) when there is none.
    float GroundBelow(vec3 at) const {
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

    GlMeshCache& meshes_;
    GlTextureCache& textures_;
    const CameraView& view_;
    int heightPx_;
    float hazeEnd_;
    SceneRenderer::Stats& stats_;
    FrameLists lists_;
    bool lightFound_ = false;
    std::vector<engine::Volume> ground_;
    std::vector<std::pair<const engine::Transform*, float>> footprints_;
    std::vector<std::pair<engine::GameObject*, float>> casters_;  // in world order, with their footprints
    std::unordered_map<const engine::GameObject*, std::size_t> casterIndex_;
};

}  // namespace

struct SceneRenderer::Resources {
    LitProgram lit;
    ColorProgram color;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlInstanceBuffer instances;
    GlStreamBuffer stream;
};

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

namespace {

void Clear(const engine::Camera* camera, Color background) {
    const auto flags = camera ? camera->clearFlags : engine::Camera::ClearFlags::SolidColor;
    if (flags == engine::Camera::ClearFlags::Nothing) return;
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(flags == engine::Camera::ClearFlags::SolidColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                                                            : GL_DEPTH_BUFFER_BIT);
}

void SetLitFrame(const LitProgram& p, const CameraView& view, const Lighting& light, Color background, float farPlane) {
    glUseProgram(p.program.id());
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform3fv(p.lightDirection, 1, &light.direction[0]);
    glUniform3fv(p.lightColor, 1, &light.color[0]);
    // The sky's ambient takes a little of the background's hue so objects sit in their scene.
    const vec3 sky = glm::mix(vec3(background.r, background.g, background.b), vec3(1), 0.6f) * 0.48f;
    glUniform3f(p.skyAmbient, sky.x, sky.y, sky.z);
    glUniform3f(p.groundAmbient, 0.34f, 0.3f, 0.36f);
    glUniform3fv(p.cameraPosition, 1, &view.position[0]);
    glUniform3f(p.hazeColor, background.r, background.g, background.b);
    const glm::vec2 haze = HazeRange(farPlane);
    glUniform2f(p.hazeRange, haze.x, haze.y);
}

// Draws the items as they are ordered, a run of one mesh at a time.
void DrawMeshes(const LitProgram& p, GlInstanceBuffer& buffer, const std::vector<MeshItem>& items,
                SceneRenderer::Stats& stats) {
    const MeshBatches batches = BatchInOrder(items);
    buffer.Upload(batches.instances);
    glUniform1i(p.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    for (const MeshBatch& batch : batches.batches) {
        glUniform1i(p.textured, batch.texture != 0);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        if (batch.mode == Material::RenderMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (batch.mesh->data->doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        buffer.Draw(*batch.mesh, batch.first, batch.count);
        ++stats.drawCalls;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

void SceneRenderer::Draw(engine::World& world, int widthPx, int heightPx) {
    if (!gl_) gl_ = std::make_unique<Resources>();
    stats_ = {};
    const float aspect = heightPx > 0 ? float(widthPx) / float(heightPx) : 1.0f;
    const engine::Camera* camera = engine::Camera::main();
    const CameraView view = camera ? CameraView::Of(*camera, aspect)
                                   : CameraView::Looking({0, 5, -10}, engine::math::Euler(20, 0, 0), 60, aspect);
    const Color background = camera ? camera->backgroundColor : kDefaultBackground;

    glViewport(0, 0, widthPx, heightPx);
    Clear(camera, background);
    const float farPlane = camera ? camera->farClipPlane : 1000.0f;
    FrameLists lists =
        FrameBuilder(gl_->meshes, gl_->textures, view, heightPx, HazeRange(farPlane).y, stats_).Build(world);

    // Game meshes are wound clockwise as seen from outside in GL's window space (see MeshBuilder).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    SetLitFrame(gl_->lit, view, lists.lighting, background, farPlane);
    GroupByMesh(lists.opaque);
    DrawMeshes(gl_->lit, gl_->instances, lists.opaque, stats_);

    // Everything after the opaque pass blends over it and leaves the depth buffer alone.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawStream(*gl_, view, lists.shadows, GL_ONE_MINUS_SRC_ALPHA);
    SortBackToFront(lists.transparent);
    glUseProgram(gl_->lit.program.id());
    DrawMeshes(gl_->lit, gl_->instances, lists.transparent, stats_);
    DrawStream(*gl_, view, lists.blended, GL_ONE_MINUS_SRC_ALPHA);
    DrawStream(*gl_, view, lists.additive, GL_ONE);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(0);
}

void SceneRenderer::DrawStream(Resources& gl, const CameraView& view, const std::vector<ColorVertex>& vertices,
                               GLenum blendDestination) {
    if (vertices.empty()) return;
    glUseProgram(gl.color.program.id());
    glUniformMatrix4fv(gl.color.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, blendDestination);
    gl.stream.Draw(vertices);
}

}  // namespace render
