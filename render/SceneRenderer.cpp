#include "render/SceneRenderer.h"

#include <algorithm>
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
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "render/CameraView.h"
#include "render/GlMeshCache.h"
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

struct MeshItem {
    const GlMesh* mesh;
    glm::mat4 model;
    Color color;
    vec3 emission;
    Material::RenderMode mode;
    int sortingOrder;
    float distance;  // from the camera, for back-to-front order
};

struct FrameLists {
    std::vector<MeshItem> opaque, transparent;
    std::vector<ColorVertex> shadows, blended, additive;
};

struct Lighting {
    vec3 direction = kDefaultLightDirection;
    vec3 color{1.0f, 0.97f, 0.9f};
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

const engine::Camera* FindCamera(engine::World& world) {
    if (const engine::Camera* main = engine::Camera::main()) return main;
    for (engine::Camera* c : world.FindObjectsOfType<engine::Camera>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

Lighting FindLighting(engine::World& world) {
    Lighting l;
    for (engine::Light* light : world.FindObjectsOfType<engine::Light>()) {
        if (!light->isActiveAndEnabled() || light->type != engine::Light::Type::Directional) continue;
        l.direction = light->direction();
        l.color = vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        break;
    }
    return l;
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

class FrameBuilder {
public:
    FrameBuilder(GlMeshCache& meshes, const CameraView& view, SceneRenderer::Stats& stats)
        : meshes_(meshes), view_(view), stats_(stats) {}

    FrameLists Build(engine::World& world) {
        for (engine::Renderer* r : world.FindObjectsOfType<engine::Renderer>()) {
            if (!r->isActiveAndEnabled()) continue;
            if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(r)) AddMesh(*mesh);
            else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(r)) AddParticles(*ps);
            else if (auto* line = dynamic_cast<engine::LineRenderer*>(r)) AddLine(*line);
            else if (auto* trail = dynamic_cast<engine::TrailRenderer*>(r)) AddTrail(*trail);
        }
        AddShadows(world);
        return std::move(lists_);
    }

private:
    void AddMesh(engine::MeshRenderer& r) {
        if (r.mesh.kind == engine::Mesh::Kind::None) return;
        const GlMesh& mesh = meshes_.Get(r.mesh);
        const glm::mat4& model = r.transform().localToWorldMatrix();
        const auto [centre, radius] = BoundingSphere(*mesh.data, model);
        if (!view_.frustum.IntersectsSphere(centre, radius)) {
            ++stats_.meshesCulled;
            return;
        }
        const Color color = MaterialColor(r);
        Push({&mesh, model, color, EmissionOf(r), ModeOf(r, color), r.sortingOrder, glm::distance(centre, view_.position)});
        if (auto* skin = dynamic_cast<engine::SkinnedMeshRenderer*>(&r); skin && skin->blendShapeCount() > 0)
            Push({&meshes_.Get(kMouthMesh), MouthModel(*mesh.data, model, MouthOpening(*skin)), kMouthColor, vec3(0),
                  Material::RenderMode::Opaque, r.sortingOrder, 0});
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

    // Moving bodies and the player get a soft dark disc on the ground below them.
    void AddShadows(engine::World& world) {
        const engine::Physics* physics = world.FindSystem<engine::Physics>();
        for (const auto& owned : world.objects()) {
            engine::GameObject& obj = *owned;
            if (!obj.activeInHierarchy() || !CastsBlob(obj)) continue;
            const float radius = FootprintRadius(obj);
            if (radius <= 0) continue;
            const vec3 at = obj.transform().position();
            const float ground = GroundBelow(physics, at);
            const float height = at.y - ground;
            if (height < -0.05f || height > 8.0f) continue;
            const float fade = 1.0f - height / 8.0f;
            AppendGroundBlob(lists_.shadows, {at.x, ground + 0.02f, at.z}, radius * (1.0f + 0.08f * height),
                             {0.25f, 0.2f, 0.35f, 0.5f * fade});
            ++stats_.shadows;
        }
    }

    static bool CastsBlob(const engine::GameObject& obj) {
        return obj.CompareTag("Player") || obj.GetComponent<engine::Rigidbody>() != nullptr;
    }

    // Half the widest horizontal extent of the shadow-casting meshes in the object's tree.
    float FootprintRadius(const engine::GameObject& obj) {
        float radius = 0;
        for (engine::MeshRenderer* r : obj.GetComponentsInChildren<engine::MeshRenderer>()) {
            if (!r->isActiveAndEnabled() || !r->castShadows || r->mesh.kind == engine::Mesh::Kind::None) continue;
            const MeshData& data = *meshes_.Get(r->mesh).data;
            const glm::mat4& m = r->transform().localToWorldMatrix();
            const vec3 half = (data.boundsMax - data.boundsMin) * 0.5f;
            radius = std::max(radius, std::max(half.x * glm::length(vec3(m[0])), half.z * glm::length(vec3(m[2]))));
        }
        return std::min(radius, 3.0f);
    }

    static float GroundBelow(const engine::Physics* physics, vec3 at) {
        if (physics) {
            auto hit = physics->Raycast(engine::Ray{at, {0, -1, 0}}, 20.0f);
            if (hit && hit->collider && !hit->collider->isTrigger()) return hit->point.y;
        }
        return 0.0f;
    }

    GlMeshCache& meshes_;
    const CameraView& view_;
    SceneRenderer::Stats& stats_;
    FrameLists lists_;
};

}  // namespace

struct SceneRenderer::Resources {
    LitProgram lit;
    ColorProgram color;
    GlMeshCache meshes;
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
    glUniform2f(p.hazeRange, std::min(60.0f, farPlane * 0.5f), std::min(170.0f, farPlane));
}

void DrawMeshes(const LitProgram& p, const std::vector<MeshItem>& items) {
    for (const MeshItem& item : items) {
        if (item.mode == Material::RenderMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (item.mesh->data->doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(p.model, 1, GL_FALSE, &item.model[0][0]);
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
        glUniform4f(p.color, item.color.r, item.color.g, item.color.b, item.color.a);
        glUniform3fv(p.emission, 1, &item.emission[0]);
        glBindVertexArray(item.mesh->vertexArray);
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

}  // namespace

void SceneRenderer::Draw(engine::World& world, int widthPx, int heightPx) {
    if (!gl_) gl_ = std::make_unique<Resources>();
    stats_ = {};
    const float aspect = heightPx > 0 ? float(widthPx) / float(heightPx) : 1.0f;
    const engine::Camera* camera = FindCamera(world);
    const CameraView view = camera ? CameraView::Of(*camera, aspect)
                                   : CameraView::Looking({0, 5, -10}, engine::math::Euler(20, 0, 0), 60, aspect);
    const Color background = camera ? camera->backgroundColor : kDefaultBackground;

    glViewport(0, 0, widthPx, heightPx);
    Clear(camera, background);
    FrameLists lists = FrameBuilder(gl_->meshes, view, stats_).Build(world);

    // Game meshes are wound clockwise as seen from outside in GL's window space (see MeshBuilder).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    SetLitFrame(gl_->lit, view, FindLighting(world), background, camera ? camera->farClipPlane : 1000.0f);
    DrawMeshes(gl_->lit, lists.opaque);

    // Everything after the opaque pass blends over it and leaves the depth buffer alone.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawStream(*gl_, view, lists.shadows, GL_ONE_MINUS_SRC_ALPHA);
    std::stable_sort(lists.transparent.begin(), lists.transparent.end(), [](const MeshItem& a, const MeshItem& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.distance > b.distance;
    });
    glUseProgram(gl_->lit.program.id());
    DrawMeshes(gl_->lit, lists.transparent);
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
