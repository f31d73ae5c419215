/*
 * Turns a world into GL draw calls, once per Draw. The camera gives a view, a background and a far
 * plane; the frame builder turns these and the scene's lists into culled mesh items and vertex
 * streams, which are then drawn in a fixed order: opaque meshes, blob shadows, transparent meshes,
 * blended streams, additive streams. Mesh passes share the lit program and the instance buffer,
 * streams the colour program. The passes lean on GL state set between them in Draw, so moving one
 * means checking depth writes, blending and the bound program.
 */
#include "render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SceneGraphics.h"
#include "render/CameraView.h"
#include "render/GlMeshCache.h"
#include "render/GlTextureCache.h"
#include "render/MeshBatches.h"
#include "render/SceneFrameBuilder.h"
#include "render/Shaders.h"

namespace render {

using engine::Color;
using engine::Material;
using engine::vec3;

namespace {

// The sky when the scene has no camera.
const Color kDefaultBackground{0.62f, 0.82f, 0.95f, 1};

// Where distance haze begins and where it has turned everything the background's colour.
glm::vec2 HazeRange(float farPlane) { return {std::min(60.0f, farPlane * 0.5f), std::min(170.0f, farPlane)}; }

}  // namespace

// The frame builder keeps references to both caches, so they are declared before it: members are
// built in this order and destroyed in reverse.
struct SceneRenderer::Resources {
    LitProgram lit;
    ColorProgram color;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlInstanceBuffer instances;
    GlStreamBuffer stream;
    MeshBatches batches;
    SceneFrameBuilder frame{meshes, textures};
};

// Defaulted here, where Resources is complete, because the unique_ptr must be able to delete it.
SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

namespace {

void Clear(const engine::Camera* camera, Color background) {
    const auto flags = camera ? camera->clearFlags : engine::Camera::ClearFlags::SolidColor;
    if (flags == engine::Camera::ClearFlags::Nothing) return;
    // glClear obeys the depth mask, so with writes off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(flags == engine::Camera::ClearFlags::SolidColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                                                            : GL_DEPTH_BUFFER_BIT);
}

void SetLitFrame(const LitProgram& p, const CameraView& view, const SceneLighting& light, Color background, float farPlane) {
    glUseProgram(p.program.id());
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform3fv(p.lightDirection, 1, &light.direction[0]);
    glUniform3fv(p.lightColor, 1, &light.color[0]);
    // The sky's ambient takes a little of the background's hue so objects sit in their scene.
    const vec3 sky = glm::mix(vec3(background.r, background.g, background.b), vec3(1), 0.6f) * 0.48f;
    // Each channel is (0.4 * background + 0.6) * 0.48: a black background still gives 0.288, a
    // white one 0.48.
    glUniform3f(p.skyAmbient, sky.x, sky.y, sky.z);
    glUniform3f(p.groundAmbient, 0.34f, 0.3f, 0.36f);
    glUniform3fv(p.cameraPosition, 1, &view.position[0]);
    glUniform3f(p.hazeColor, background.r, background.g, background.b);
    // A far plane of 1000 gives haze from 60 to 170, one of 100 gives 50 to 100. Draw hands the
    // same end to the frame builder, so a mesh is dropped only where haze would hide it fully.
    const glm::vec2 haze = HazeRange(farPlane);
    glUniform2f(p.hazeRange, haze.x, haze.y);
}

// Draws the items as they are ordered, a run of one mesh at a time.
void DrawMeshes(const LitProgram& p, GlInstanceBuffer& buffer, MeshBatches& batches,
                const std::vector<MeshItem>& items, SceneRenderer::Stats& stats) {
    batches.Batch(items);
    // Each batch's first and count index into this upload, so it must follow Batch and precede the
    // draws.
    buffer.Upload(batches.instances());
    glUniform1i(p.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    for (const MeshBatch& batch : batches.batches()) {
        glUniform1i(p.textured, batch.texture != 0);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        // Without effect in the opaque pass, where blending is disabled.
        if (batch.mode == Material::RenderMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Set for each batch, since the one before, or DrawStream, may have left culling the other
        // way.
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
    // If building the resources throws, gl_ stays null and the next call tries again.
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
    SceneFrameBuilder& frame = gl_->frame;
    frame.Build(world.GetSystem<engine::SceneGraphics>(), view, widthPx, heightPx, HazeRange(farPlane).y);
    // Assigns only the base part; drawCalls keeps counting from the zero set above.
    static_cast<SceneFrameCounts&>(stats_) = frame.counts();

    // Game meshes are wound clockwise as seen from outside in GL's window space (see MeshBuilder).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    SetLitFrame(gl_->lit, view, frame.lighting(), background, farPlane);
    // Depth testing settles what is in front, so opaque items may be reordered to share draw
    // calls.
    gl_->batches.GroupByMesh(frame.opaque());
    DrawMeshes(gl_->lit, gl_->instances, gl_->batches, frame.opaque(), stats_);

    // Everything after the opaque pass blends over it and leaves the depth buffer alone.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawStream(*gl_, view, frame.shadows(), GL_ONE_MINUS_SRC_ALPHA);
    // Blending depends on order and these items write no depth, so the farthest must come first.
    MeshBatches::SortBackToFront(frame.transparent());
    // DrawStream may have switched programs; the lit uniforms persist in their program and need no
    // resetting.
    glUseProgram(gl_->lit.program.id());
    DrawMeshes(gl_->lit, gl_->instances, gl_->batches, frame.transparent(), stats_);
    DrawStream(*gl_, view, frame.blended(), GL_ONE_MINUS_SRC_ALPHA);
    DrawStream(*gl_, view, frame.additive(), GL_ONE);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(0);
}

void SceneRenderer::DrawStream(Resources& gl, const CameraView& view, const std::vector<ColorVertex>& vertices,
                               GLenum blendDestination) {
    // Returns before touching any GL state, so callers can't count on the colour program being
    // bound afterwards.
    if (vertices.empty()) return;
    glUseProgram(gl.color.program.id());
    glUniformMatrix4fv(gl.color.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, blendDestination);
    gl.stream.Draw(vertices);
}

}  // namespace render
