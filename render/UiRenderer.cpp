/*
 * Draws the world's canvases, and then the touched joysticks, over whatever the framebuffer holds.
 * Draw lays the UI out, sets the GL state and gives each canvas a CanvasPainter, which turns
 * images and texts into coloured, textured triangles. These collect in one Batch that issues a
 * draw call when the texture changes or a canvas ends, so painting order is kept without a depth
 * test. Resources holds the GL objects and both atlases, is made on the first real draw and is
 * shared by all of these steps.
 */
#include "render/UiRenderer.h"

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "render/CameraView.h"
#include "render/Shaders.h"
#include "render/SpriteAtlas.h"
#include "render/TextAtlas.h"
#include "render/UiGeometry.h"

namespace render {

using engine::Color;
using engine::vec2;
using engine::vec3;

namespace {

// The attribute pointers set in Resources read this layout by offset and stride, so a change of
// members must be matched there.
struct UiVertex {
    vec3 position;
    Color color;
    vec2 uv;
};

constexpr const char* kFragmentSource = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Where an element's corners are drawn: the framebuffer's pixels for a screen canvas, the world
// for a world-space one; and how many framebuffer pixels one of the element's units covers.
struct Placement {
    // Points inside the element are found from these by At, which uses the lower-left corner and
    // its two neighbours.
    std::array<vec3, 4> corners;  // lower-left, upper-left, upper-right, lower-right
    engine::Rect rect;            // in the element's units
    float pixelsPerUnit = 1;
};

}  // namespace

// Needs a current GL context both when made and when destroyed. `program` has to stay declared
// before the two uniform locations, since their initialisers ask it for them.
struct UiRenderer::Resources {
    GlProgram program{kColorVertexSource, kFragmentSource};
    GLint viewProjection = program.Uniform("uViewProjection");
    GLint texture = program.Uniform("uTexture");
    GLuint vertexArray = 0, buffer = 0, atlasTexture = 0;
    SpriteAtlas atlas;
    TextAtlas text;

    Resources() {
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &buffer);
        glBindVertexArray(vertexArray);
        // The vertex array remembers which buffer the pointers below refer to. Batch::Flush
        // refills this same buffer object, so the pointers are set once and hold for every later
        // draw.
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const auto stride = GLsizei(sizeof(UiVertex));
        glEnableVertexAttribArray(kPositionAttribute);
        glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(kColorAttribute);
        glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));
        glEnableVertexAttribArray(kUvAttribute);
        glVertexAttribPointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glBindVertexArray(0);

        glGenTextures(1, &atlasTexture);
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        // Rows of four-byte texels always fit an alignment of 4; setting it here keeps the upload
        // independent of what was left set before.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteAtlas::kWidth, SpriteAtlas::kHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, atlas.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The program and the atlases are members, so they are released after this body runs; the
    // context must still be current then.
    ~Resources() {
        glDeleteTextures(1, &atlasTexture);
        glDeleteBuffers(1, &buffer);
        glDeleteVertexArrays(1, &vertexArray);
    }
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
};

// Triangles drawn one call per run of the same texture, in the order added. It lives as long as
// the renderer, so its vertices keep their capacity from frame to frame.
class UiRenderer::Batch {
public:
    // Keeps references to both arguments, so the statistics are reset in place by Draw and never
    // replaced by another object.
    Batch(Resources& gl, Stats& stats) : gl_(gl), stats_(stats) {}

    // The vertices to append triangles to that show `texture`.
    std::vector<UiVertex>& For(GLuint texture) {
        // What was collected for the former texture is drawn before the new one takes its place.
        // Fill the returned vector before asking for another texture: both requests hand out the
        // same vector.
        if (texture != texture_) Flush();
        texture_ = texture;
        return vertices_;
    }

    // Uses the program, matrix and vertex array bound at this moment. Whoever changes the matrix
    // must flush first, or triangles already collected are drawn with the wrong one.
    void Flush() {
        if (vertices_.empty()) return;
        glBindTexture(GL_TEXTURE_2D, texture_);
        glBindBuffer(GL_ARRAY_BUFFER, gl_.buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UiVertex)), vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
        ++stats_.drawCalls;
        // Empties the list but keeps its memory for the next run.
        vertices_.resize(0);
    }

private:
    Resources& gl_;
    Stats& stats_;
    GLuint texture_ = 0;
    std::vector<UiVertex> vertices_;
};

namespace {

// The font's pixels for a size in canvas units.
int PixelSize(int fontSize, float pixelsPerUnit) {
    // Rounds to whole pixels and never below 1: a size of 20 at 1.5 pixels per unit asks for 30.
    return std::max(1, int(std::lround(float(fontSize) * pixelsPerUnit)));
}

// The atlas's font measured in canvas units.
class AtlasMetrics : public engine::FontMetrics {
public:
    AtlasMetrics(TextAtlas& atlas, float pixelsPerUnit) : atlas_(atlas), pixelsPerUnit_(pixelsPerUnit) {}
    vec2 Measure(const std::string& text, int fontSize, bool bold) const override {
        // Measures at the pixel size the text will be drawn with, then goes back to units, so
        // layout agrees with the finished texture: 90 pixels at 1.5 per unit are 60 units. The
        // scale must not be zero; PaintText checks that before making one.
        return atlas_.Measure(text, PixelSize(fontSize, pixelsPerUnit_), bold) / pixelsPerUnit_;
    }

private:
    TextAtlas& atlas_;
    float pixelsPerUnit_;
};


// A point of an element's rectangle given as fractions of it (0,0 lower-left, 1,1 upper-right).
vec3 At(const Placement& p, vec2 f) {
    // Walks from the lower-left corner along the bottom and left edges, so it is exact for
    // parallelograms, turned ones included. Fractions beyond 0 and 1 carry on past the edge, which
    // the soft rim of a rounded rectangle needs.
    return p.corners[0] + (p.corners[3] - p.corners[0]) * f.x + (p.corners[1] - p.corners[0]) * f.y;
}

// Triangles in fractions of the rectangle, mapped onto it and onto `uv`, appended to `out`.
void Map(std::vector<UiVertex>& out, const Placement& p, const std::vector<vec2>& fractions, const engine::Rect& uv,
         Color color) {
    // Position and texture coordinate come from the same fraction, so a partly filled image
    // uncovers its sprite instead of squeezing it into the filled part.
    for (vec2 f : fractions) out.push_back({At(p, f), color, {uv.x + f.x * uv.width, uv.y + f.y * uv.height}});
}

// A rectangle from `lo` to `hi` (fractions of the element) showing all of `uv`, appended to `out`.
void Quad(std::vector<UiVertex>& out, const Placement& p, vec2 lo, vec2 hi, const engine::Rect& uv, Color color) {
    const vec2 uvLo = uv.min(), uvHi = uv.max();
    const UiVertex a{At(p, lo), color, uvLo}, b{At(p, {lo.x, hi.y}), color, {uvLo.x, uvHi.y}};
    const UiVertex c{At(p, hi), color, uvHi}, d{At(p, {hi.x, lo.y}), color, {uvHi.x, uvLo.y}};
    for (const UiVertex& v : {a, b, c, a, c, d}) out.push_back(v);
}

// The rounded rect drawn as a shape at the size it shows, not as a small sprite scaled up: its
// corners stay sharp and round on the largest card, with a one-pixel soft edge.
void RoundedRect(std::vector<UiVertex>& out, std::vector<ShadedPoint>& shape, const Placement& p,
                 const engine::Rect& solid, Color color) {
    // The feather below divides by this scale, which is zero when both measured corners lie behind
    // the camera.
    if (p.pixelsPerUnit <= 0) return;
    shape.resize(0);
    // The radius follows the shorter side, in the element's units. One pixel is 1 / pixelsPerUnit
    // of them: at 2 pixels per unit the feather is 0.5 units wide.
    const float radius = SpriteAtlas::kRoundedBorder * std::min(p.rect.width, p.rect.height);
    AddRoundedRect(shape, p.rect.size(), radius, 1.0f / p.pixelsPerUnit, radius * p.pixelsPerUnit);
    // Every vertex gets the same texture coordinate, so the whole shape samples one spot of the
    // atlas, and its look comes from the outline and the vertex alpha.
    const vec2 uv = solid.center();
    for (const ShadedPoint& s : shape) out.push_back({At(p, s.at), {color.r, color.g, color.b, color.a * s.alpha}, uv});
}

// Keeps a sprite square inside a rectangle that is not, centred.
Placement Squared(Placement p) {
    const float w = p.rect.width, h = p.rect.height;
    if (w <= 0 || h <= 0 || w == h) return p;
    // The longer side is cut to the length of the shorter. For 200 by 100 the size is (0.5, 1) and
    // `lo` is (0.25, 0), leaving the middle 100 by 100. Pixels per unit stay as they were, as
    // nothing is scaled.
    const vec2 size = w > h ? vec2(h / w, 1) : vec2(1, w / h);
    const vec2 lo = (vec2(1, 1) - size) * 0.5f;
    const Placement whole = p;
    p.corners = {At(whole, lo), At(whole, {lo.x, lo.y + size.y}), At(whole, lo + size), At(whole, {lo.x + size.x, lo.y})};
    p.rect.width = p.rect.height = std::min(w, h);
    return p;
}

// A square of `halfSize` pixels around `centre` on a screen-space frame.
Placement PixelSquare(vec2 centre, float halfSize) {
    Placement p;
    p.corners = {vec3(centre + vec2(-halfSize, -halfSize), 0), vec3(centre + vec2(-halfSize, halfSize), 0),
                 vec3(centre + vec2(halfSize, halfSize), 0), vec3(centre + vec2(halfSize, -halfSize), 0)};
    // One unit is one pixel here, which matches the default pixelsPerUnit of 1.
    p.rect = {0, 0, 2 * halfSize, 2 * halfSize};
    return p;
}

// The caret's field when `text` shows a focused input field's text.
const engine::InputField* FocusedFieldShowing(const engine::Text& text) {
    const auto* field = text.gameObject().GetComponentInParent<engine::InputField>();
    // The address is compared because a field may have other texts below it, and those must not
    // get a caret.
    return field && field->isFocused() && field->textComponent.get() == &text ? field : nullptr;
}

}  // namespace

// Defined here, where Resources and Batch are complete types, because the smart pointers to them
// need that to delete what they own.
UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default;

// Puts the graphics of one canvas into its batch.
class UiRenderer::CanvasPainter {
public:
    CanvasPainter(Resources& gl, Batch& batch, std::vector<ShadedPoint>& shape, Stats& stats,
                  const glm::mat4& viewProjection, bool screenSpace, int widthPx, int heightPx)
        : gl_(gl), batch_(batch), shape_(shape), stats_(stats), viewProjection_(viewProjection),
          screenSpace_(screenSpace), widthPx_(widthPx), heightPx_(heightPx) {}

    // Images and texts are drawn; a graphic of another kind is passed over.
    void Paint(engine::Graphic& graphic) {
        if (auto* image = dynamic_cast<engine::Image*>(&graphic))
            PaintImage(*image);
        else if (auto* text = dynamic_cast<engine::Text*>(&graphic))
            PaintText(*text);
    }

private:
    Placement Place(const engine::RectTransform& rect) const {
        Placement p;
        p.rect = rect.rect();
        if (screenSpace_) {
            const auto pixels = PixelCorners(rect, widthPx_, heightPx_);
            for (std::size_t i = 0; i < pixels.size(); ++i) p.corners[i] = vec3(pixels[i], 0);
        } else {
            p.corners = rect.GetWorldCorners();
        }
        // The scale is taken along the left edge: 100 units that cover 150 pixels give 1.5. On a
        // world-space canvas seen at a slant, this one value stands for the whole element. A
        // rectangle without height gets 1, which avoids the division.
        const vec2 bottom = ToPixels(p.corners[0]), top = ToPixels(p.corners[1]);
        p.pixelsPerUnit = p.rect.height > 0 ? glm::length(top - bottom) / p.rect.height : 1.0f;
        return p;
    }

    vec2 ToPixels(vec3 point) const {
        if (screenSpace_) return vec2(point);
        const glm::vec4 clip = viewProjection_ * glm::vec4(point, 1);
        // A point level with the camera or behind it has no place on the screen, and dividing by
        // its w would blow up or mirror it. If both ends of the edge fall here, the scale becomes
        // 0, and texts and rounded rectangles are skipped.
        if (clip.w <= 1e-6f) return {0, 0};
        // After the division, x and y run from -1 to 1 across the view; they are moved to 0 to 1
        // and then to pixels. An x of 0.5 in a width of 1080 lands at 810.
        return (vec2(clip) / clip.w * 0.5f + vec2(0.5f, 0.5f)) * vec2(float(widthPx_), float(heightPx_));
    }

    void PaintImage(engine::Image& image) {
        const Color color = image.displayColor();
        // Fully transparent images cost no vertices and are not counted.
        if (color.a <= 0) return;
        ++stats_.images;
        Placement p = Place(image.rectTransform());
        if (image.preserveAspect) p = Squared(p);
        const engine::Rect uv = gl_.atlas.UvOf(image.sprite);
        std::vector<UiVertex>& out = batch_.For(gl_.atlasTexture);
        // Filled is tested first, so a filled image with the rounded sprite takes its corners from
        // the atlas picture and not from the computed outline.
        if (image.type == engine::Image::Type::Filled)
            Map(out, p, FillTriangles(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount()), uv,
                color);
        else if (gl_.atlas.IsRoundedRect(image.sprite))
            RoundedRect(out, shape_, p, gl_.atlas.UvOf(""), color);
        else
            Quad(out, p, {0, 0}, {1, 1}, uv, color);
    }

    void PaintText(engine::Text& text) {
        const Placement p = Place(text.rectTransform());
        const auto* field = FocusedFieldShowing(text);
        // An empty text still goes on when its field has the focus, since the caret must show. The
        // other tests keep the divisions by scale and rectangle size below from meeting zero.
        if ((text.text.empty() && !field) || p.pixelsPerUnit <= 0 || p.rect.width <= 0 || p.rect.height <= 0) return;
        ++stats_.texts;
        const float ppu = p.pixelsPerUnit;
        const auto pieces = engine::LayoutText(text, p.rect.size(), AtlasMetrics(gl_.text, ppu));
        for (const engine::TextPiece& piece : pieces) {
            if (piece.color.a <= 0) continue;
            // Asks for the same pixel size AtlasMetrics measured with. Each differing piece has
            // its own texture, so the batch usually starts a new draw call here.
            const TextAtlas::Texture& texture = gl_.text.Get(piece.text, PixelSize(piece.fontSize, ppu), piece.bold);
            // From pixels to units to fractions: a texture of 90 by 30 at 1.5 pixels per unit is
            // 60 by 20 units, and in a rectangle of 240 by 40 it spans 0.25 by 0.5.
            const vec2 size = vec2(float(texture.width), float(texture.height)) / ppu;
            const vec2 lo = piece.origin / p.rect.size(), hi = (piece.origin + size) / p.rect.size();
            // The texture's first row is its top.
            Quad(batch_.For(texture.id), p, lo, hi, {0, 1, 1, -1}, piece.color);
        }
        if (field) PaintCaret(p, text, pieces);
    }

    // A thin bar after the last piece (or where an empty line would start).
    void PaintCaret(const Placement& p, const engine::Text& text, const std::vector<engine::TextPiece>& pieces) {
        // The width never drops below two framebuffer pixels, so the caret stays visible on small
        // text.
        const float height = text.fontSize * 1.1f, width = std::max(2.0f / p.pixelsPerUnit, text.fontSize * 0.08f);
        vec2 lo;
        if (pieces.empty()) {
            // The alignment value counts three columns within each of three rows, top row first.
            // Value 4 is column 1, row 1: the bar starts at half the width and sits midway up the
            // rectangle.
            const int column = int(text.alignment) % 3, row = int(text.alignment) / 3;
            lo = {p.rect.width * 0.5f * float(column), (p.rect.height - height) * (1.0f - 0.5f * float(row))};
        } else {
            const engine::TextPiece& last = pieces.back();
            // Starts at the right end of the last piece and is centred on its height, as the bar
            // may be taller or shorter than the piece.
            lo = {last.origin.x + last.size.x, last.origin.y + (last.size.y - height) * 0.5f};
        }
        const vec2 size = p.rect.size();
        Quad(batch_.For(gl_.atlasTexture), p, lo / size, (lo + vec2(width, height)) / size, gl_.atlas.UvOf(""),
             text.displayColor());
    }

    Resources& gl_;
    Batch& batch_;
    std::vector<ShadedPoint>& shape_;
    Stats& stats_;
    glm::mat4 viewProjection_;
    bool screenSpace_;
    int widthPx_, heightPx_;
};

void UiRenderer::Draw(engine::World& world, int widthPx, int heightPx) {
    // Cleared before the early return, so a frame that draws nothing reports zeros.
    stats_ = {};
    auto* ui = world.FindSystem<engine::UiSystem>();
    if (!ui || widthPx <= 0 || heightPx <= 0) return;
    // Waits for the first frame with a UI and a usable size, when a GL context must be current.
    // The batch refers to the resources and the statistics, so it is made once, after them.
    if (!gl_) {
        gl_ = std::make_unique<Resources>();
        batch_ = std::make_unique<Batch>(*gl_, stats_);
    }
    // Must come before painting, which reads the rectangles and corners of the elements.
    ui->Layout();

    glViewport(0, 0, widthPx, heightPx);
    // Order alone decides what covers what. Culling is off because the shapes wind both ways:
    // quads run clockwise, rounded rectangles anticlockwise.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour is mixed by the source alpha, while alpha itself is added at full weight, so the
    // framebuffer's alpha tells how much has been covered: 0.5 over 0 gives 0.5, not 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gl_->program.id());
    // Sets the sampler of the program in use, hence after glUseProgram; unit 0 is also the one
    // Flush binds its textures on.
    glUniform1i(gl_->texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gl_->vertexArray);

    // One unit per framebuffer pixel with the origin at the bottom left, the space PixelCorners
    // answers in.
    const glm::mat4 screen = glm::ortho(0.0f, float(widthPx), 0.0f, float(heightPx), -1.0f, 1.0f);
    const engine::Camera* camera = engine::Camera::main();
    const float aspect = float(widthPx) / float(heightPx);
    for (engine::Canvas* canvas : ui->SortedCanvases()) {
        const bool screenSpace = canvas->renderMode == engine::Canvas::RenderMode::ScreenSpaceOverlay;
        // Without a main camera a world-space canvas cannot be projected; overlay canvases still
        // are drawn.
        if (!screenSpace && !camera) continue;
        const glm::mat4 viewProjection = screenSpace ? screen : CameraView::Of(*camera, aspect).viewProjection;
        glUniformMatrix4fv(gl_->viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        ++stats_.canvases;
        CanvasPainter painter(*gl_, *batch_, shape_, stats_, viewProjection, screenSpace, widthPx, heightPx);
        ui->GraphicsOf(*canvas, graphics_);
        for (engine::Graphic* graphic : graphics_) painter.Paint(*graphic);
        // The next canvas may load another matrix, so this one's triangles have to be drawn now.
        batch_->Flush();
    }
    PaintJoysticks(world, screen, widthPx, heightPx);

    // Depth writes come back on because clearing the depth buffer obeys this mask too. Depth
    // testing and culling stay off, so later drawing that needs them enables them itself.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Comes after the last flush, as it may delete textures and moves the atlas on to its next
    // frame.
    gl_->text.EndFrame();
}

// A touched stick shows where the finger went down (a ring as wide as the stick's travel) and
// where it is now (the knob), over everything else.
void UiRenderer::PaintJoysticks(engine::World& world, const glm::mat4& screen, int widthPx, int heightPx) {
    const auto& s = world.screen();
    // The stick works in the engine's screen pixels; the framebuffer may have more of them.
    const vec2 scale(s.width > 0 ? float(widthPx) / float(s.width) : 1.0f,
                     s.height > 0 ? float(heightPx) / float(s.height) : 1.0f);
    auto* input = world.FindSystem<engine::InputSystem>();
    // Nothing is waiting in the batch at this point, since each canvas flushed its own triangles.
    if (!input) return;
    glUniformMatrix4fv(gl_->viewProjection, 1, GL_FALSE, &screen[0][0]);
    input->joysticks().ForEach([&](engine::VirtualJoystick& stick) {
        if (!stick.touched()) return;
        // The radius takes the vertical scale alone, so the ring stays round even if the two
        // scales differ for a moment.
        const float radius = stick.radius * scale.y;
        std::vector<UiVertex>& out = batch_->For(gl_->atlasTexture);
        Quad(out, PixelSquare(stick.origin() * scale, radius), {0, 0}, {1, 1}, gl_->atlas.UvOf("ui_ring"),
             {1, 1, 1, 0.45f});
        // Added after the ring, so the knob lies on top of it. Its half size is 0.45 of the
        // ring's: 45 pixels for a radius of 100.
        Quad(out, PixelSquare(stick.handlePosition() * scale, radius * 0.45f), {0, 0}, {1, 1},
             gl_->atlas.UvOf("ui_round"), {1, 1, 1, 0.8f});
        ++stats_.joysticks;
    });
    // Draws the sticks while the screen matrix and the vertex array are still bound.
    batch_->Flush();
}

}  // namespace render
