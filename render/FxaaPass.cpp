#include "render/FxaaPass.h"

#include <string>

#include "render/Shaders.h"
#include "render/Window.h"

namespace render {

namespace {

// On a software rasteriser the pass costs about 9 ms at 720x1280 and 18 ms at 1080x1920, flat
// frame or busy, most of it the copy and the neighbourhood reads: past this many pixels it alone
// would take longer than a frame at 60 fps, so there the edges are left as they are.
constexpr long kSoftwareFramePixels = 1'000'000;

// One triangle past the screen's corners covers it with no diagonal seam.
constexpr const char* kVertexSource = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Brightness of the four diagonal neighbours gives the edge's direction; two pairs of filtered
// taps along the edge give a narrow and a wide blend, and the wide one is kept unless it brings
// in a brightness from outside the neighbourhood (it crossed another edge). Flat areas, most of
// the frame, leave after five taps.
constexpr const char* kFragmentSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
out vec4 fragColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kEdgeThreshold = 1.0 / 8.0;
const float kEdgeThresholdMin = 1.0 / 24.0;
const float kReduceMin = 1.0 / 128.0;
const float kReduceMul = 1.0 / 8.0;
const float kSpanMax = 8.0;
void main() {
    // The neighbourhood is read texel by texel: unfiltered reads cost a software rasteriser least.
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uFrame, 0) - 1;
    vec3 centre = texelFetch(uFrame, at, 0).rgb;
    float lumaM = dot(centre, kLuma);
    float lumaNW = dot(texelFetch(uFrame, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb, kLuma);
    float lumaNE = dot(texelFetch(uFrame, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb, kLuma);
    float lumaSW = dot(texelFetch(uFrame, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb, kLuma);
    float lumaSE = dot(texelFetch(uFrame, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb, kLuma);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    if (lumaMax - lumaMin < max(kEdgeThresholdMin, lumaMax * kEdgeThreshold)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.25 * kReduceMul, kReduceMin);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-kSpanMax), vec2(kSpanMax)) * uTexel;
    vec3 narrow = 0.5 * (texture(uFrame, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                         texture(uFrame, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 wide = narrow * 0.5 + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb + texture(uFrame, vUv + dir * 0.5).rgb);
    float lumaWide = dot(wide, kLuma);
    fragColor = vec4((lumaWide < lumaMin || lumaWide > lumaMax) ? narrow : wide, 1.0);
}
)";

}  // namespace

struct FxaaPass::Resources {
    GlProgram program{kVertexSource, kFragmentSource};
    GLint frame = program.Uniform("uFrame");
    GLint texel = program.Uniform("uTexel");
    GLuint vertexArray = 0, texture = 0;
    int width = 0, height = 0;  // of the texture's storage
    bool software = false;      // drawn by a software rasteriser

    Resources() {
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        software = renderer && IsSoftwareRasteriser(renderer);
        glGenVertexArrays(1, &vertexArray);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    ~Resources() {
        glDeleteTextures(1, &texture);
        glDeleteVertexArrays(1, &vertexArray);
    }
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Storage for a frame of this size, made again only when the size changes.
    void Fit(int w, int h) {
        if (w == width && h == height) return;
        width = w;
        height = h;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
};

FxaaPass::FxaaPass(bool keepToFrameBudget) : keepToFrameBudget_(keepToFrameBudget) {}
FxaaPass::~FxaaPass() = default;

void FxaaPass::Apply(int widthPx, int heightPx) {
    applied_ = false;
    if (widthPx <= 0 || heightPx <= 0) return;
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers > 0) return;
    if (!gl_) gl_ = std::make_unique<Resources>();
    if (keepToFrameBudget_ && gl_->software && long(widthPx) * heightPx > kSoftwareFramePixels) return;

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl_->texture);
    gl_->Fit(widthPx, heightPx);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, widthPx, heightPx);

    glViewport(0, 0, widthPx, heightPx);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(gl_->program.id());
    glUniform1i(gl_->frame, 0);
    glUniform2f(gl_->texel, 1.0f / float(widthPx), 1.0f / float(heightPx));
    glBindVertexArray(gl_->vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    applied_ = true;
}

}  // namespace render
