/*
 * Draws small UI scenes into an offscreen window and reads the pixels back. The fixture supplies a
 * world, a canvas and a renderer; a test adds elements to the canvas, calls Draw and then looks at
 * single pixels, at the number of lit ones or at the renderer's counts for the last frame. The
 * world's screen size has to match the window, because layout follows the one and pixels are read
 * from the other. Where no window can be opened the tests are skipped, not failed.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/UiRenderer.h"
#include "render/Window.h"
#include "tests/render/OffscreenWindow.h"

using engine::vec2;
using engine::vec3;

namespace {

constexpr int kWidth = 54, kHeight = 96;  // the reference shape, a tenth of its size

class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip returns from here at once, so canvas stays null; the test body, which would use
        // it, is then not run.
        if (const std::string why = render_test::OpenOffscreenWindow(window, kWidth, kHeight); !why.empty())
            GTEST_SKIP() << why;
        world.screen().width = kWidth;
        world.screen().height = kHeight;
        canvas = &world.CreateGameObject("Canvas").AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        renderer.reset();  // its GL objects go while the context is still current
        window.reset();
    }

    // Sets the size alone and leaves the placement to the defaults, which put the element in the
    // middle. With a layout for 1080 x 1920 the scale on this frame is 0.05, so 400 units become
    // 20 pixels, from x = 17 to 37.
    engine::GameObject& Centred(const char* name, vec2 size) {
        auto& obj = world.CreateGameObject(name, &canvas->transform());
        engine::RectTransform::Of(obj).SetSizeDelta(size);
        return obj;
    }

    // Clears to opaque black before drawing, so whatever is lit afterwards came from the renderer.
    // Calling it twice in a test gives two independent frames.
    void Draw() {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->Draw(world, kWidth, kHeight);
        glFinish();
    }

    // Counts y from the bottom, as GL does, and drops alpha. It reads the current framebuffer, so
    // Draw must come first.
    std::array<int, 3> Pixel(int x, int y) {
        std::array<unsigned char, 4> p{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return {p[0], p[1], p[2]};
    }

    // How many pixels of the frame are not black.
    int LitPixels() {
        std::array<unsigned char, kWidth * kHeight * 4> p{};
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        int lit = 0;
        // The comparison binds last, so each pixel adds 0 or 1. A sum of 60 out of 765 lets very
        // dark pixels pass as black.
        for (std::size_t i = 0; i < p.size(); i += 4) lit += p[i] + p[i + 1] + p[i + 2] > 60;
        return lit;
    }

    engine::World world;
    std::optional<render::Window> window;
    // Built together with the fixture, before SetUp opens the window, so the renderer's
    // constructor must manage without a GL context of its own test.
    std::unique_ptr<render::UiRenderer> renderer = std::make_unique<render::UiRenderer>();
    engine::Canvas* canvas = nullptr;
};

TEST_F(UiRendererTest, ARedImageInTheMiddleColoursTheCentreOnly) {
    Centred("Red", {400, 400}).AddComponent<engine::Image>().color = {1, 0, 0, 1};
    Draw();
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(1, 1), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(renderer->lastFrame().canvases, 1);
    EXPECT_EQ(renderer->lastFrame().images, 1);
}

TEST_F(UiRendererTest, LaterGraphicsDrawOverEarlierOnes) {
    Centred("Red", {400, 400}).AddComponent<engine::Image>().color = {1, 0, 0, 1};
    // The blue square lies wholly inside the red one, so the centre pixel shows which was drawn
    // last: the one created later under the same parent.
    Centred("Blue", {100, 100}).AddComponent<engine::Image>().color = {0, 0, 1, 1};
    Draw();
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(UiRendererTest, AnInactiveCanvasDrawsNothing) {
    Centred("Red", {400, 400}).AddComponent<engine::Image>().color = {1, 0, 0, 1};
    // The image itself stays active here; switching off the canvas must be enough to hide what
    // hangs under it.
    canvas->gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(LitPixels(), 0);
    EXPECT_EQ(renderer->lastFrame().canvases, 0);
}

TEST_F(UiRendererTest, AnEmptyFillLeavesTheBackground) {
    auto& image = Centred("Timer", {400, 400}).AddComponent<engine::Image>();
    image.color = {1, 0, 0, 1};
    image.type = engine::Image::Type::Filled;
    image.SetFillAmount(0);
    Draw();
    EXPECT_EQ(LitPixels(), 0);
}

// A card as large as the game's at the reference size: its rounded corner shows a sharp edge,
// full colour a pixel or so inside the curve and none a pixel or so outside, however far the
// corner is scaled up from the sprite's own.
TEST(UiRendererLargeTest, ALargeRoundedCardKeepsASharpCorner) {
    // The fixture's window is far too small for this, so the test opens its own at the layout's
    // full size, where one unit is one pixel.
    constexpr int kSide = 1080, kTall = 1920;
    std::optional<render::Window> window;
    if (const std::string why = render_test::OpenOffscreenWindow(window, kSide, kTall); !why.empty()) GTEST_SKIP() << why;
    {
        // This inner scope ends before the window is reset, so the renderer is destroyed while its
        // GL context still exists. Moving it out of the scope would reverse that order.
        engine::World world;
        world.screen().width = kSide;
        world.screen().height = kTall;
        auto& canvas = world.CreateGameObject("Canvas").AddComponent<engine::Canvas>();
        auto& card = world.CreateGameObject("Card", &canvas.transform());
        engine::RectTransform::Of(card).SetSizeDelta({860, 1000});
        auto& image = card.AddComponent<engine::Image>();
        image.sprite = "ui_rounded";
        image.color = {1, 1, 1, 1};
        render::UiRenderer renderer;
        glViewport(0, 0, kSide, kTall);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Draw(world, kSide, kTall);
        glFinish();
        // Along the card's lower-left diagonal, through its corner's curve.
        const float radius = 0.22f * 860;
        const vec2 corner((kSide - 860) / 2.0f, (kTall - 1000) / 2.0f);
        const vec2 centre = corner + vec2(radius, radius);
        // With a radius of 189.2, the card's square corner is at (110, 460) and the curve crosses
        // the diagonal 78.4 pixels in.
        const float edge = radius * (std::sqrt(2.0f) - 1);  // from the corner along the diagonal
        auto grey = [](vec2 p) {
            std::array<unsigned char, 4> px{};
            glReadPixels(int(p.x), int(p.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
            // The card is white on black, so one channel is enough to tell how much of it covers
            // the pixel.
            return int(px[1]);
        };
        const vec2 diagonal = glm::normalize(centre - corner);
        // The 2.5 pixels to either side leave room for the soft edge and for rounding down to
        // whole pixels. A blurred corner would give a grey value at one of the two points.
        EXPECT_EQ(grey(corner + diagonal * (edge - 2.5f)), 0);
        EXPECT_EQ(grey(corner + diagonal * (edge + 2.5f)), 255);
        EXPECT_EQ(grey(centre), 255);
    }
    window.reset();
}

TEST_F(UiRendererTest, AWorldSpaceCanvasIsSeenThroughTheMainCamera) {
    auto& camera = world.CreateGameObject("Camera").AddComponent<engine::Camera>();
    camera.gameObject().SetTag("MainCamera");
    camera.transform().SetPosition({0, 0, -5});
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    // In world space the sizes are world units, not layout units: the canvas is 4 wide and the
    // label, 1 wide, is centred at x = 1.
    engine::RectTransform::Of(canvas->gameObject()).SetSizeDelta({4, 4});
    // Off to the right in the world: the right half of the frame shows it, the left does not.
    auto& label = Centred("Label", {1, 1});
    engine::RectTransform::Of(label).SetAnchoredPosition({1, 0});
    label.AddComponent<engine::Image>().color = {0, 1, 0, 1};
    Draw();
    // The viewport point runs from 0 to 1 across the frame, so multiplying by the frame's size
    // gives the pixel to read. The expected position thus comes from the camera itself.
    const vec3 ndc = engine::vec3(camera.WorldToViewportPoint({1, 0, 0}));
    EXPECT_EQ(Pixel(int(ndc.x * kWidth), int(ndc.y * kHeight)), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(Pixel(2, kHeight / 2), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(UiRendererTest, TextInksItsRectangle) {
    auto& text = Centred("Label", {500, 200}).AddComponent<engine::Text>();
    text.text = "<b>88</b>";
    // At a scale of 0.05 this is 7.5 pixels high, which is why so few lit pixels are asked for.
    text.fontSize = 150;
    text.color = {1, 1, 1, 1};
    text.alignment = engine::TextAnchor::MiddleCenter;
    Draw();
    EXPECT_GT(LitPixels(), 20);
    EXPECT_EQ(renderer->lastFrame().texts, 1);
    // The ink is kept as one channel: it must still read as white glyphs, tinted by the colour.
    int white = 0, tinted = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto [r, g, b] = Pixel(x, y);
            // A one-channel texture sampled as it stands gives red with no green or blue, and
            // would be counted as tinted. Dim edge pixels are passed over.
            if (r > 200) ++(r == g && g == b ? white : tinted);
        }
    EXPECT_GT(white, 10);
    EXPECT_EQ(tinted, 0);
}

TEST_F(UiRendererTest, AFocusedEmptyFieldShowsItsCaret) {
    auto& obj = Centred("Field", {500, 200});
    auto& field = obj.AddComponent<engine::InputField>();
    auto& label = world.CreateGameObject("Text", &obj.transform());
    engine::RectTransform::Of(label).SetSizeDelta({500, 200});
    auto& text = label.AddComponent<engine::Text>();
    text.color = {1, 1, 1, 1};
    text.fontSize = 150;
    field.textComponent = &text;
    Draw();
    // The dark frame before focus shows that neither the field nor its empty text draws anything,
    // so light in the second frame must be the caret.
    EXPECT_EQ(LitPixels(), 0);
    field.ActivateInputField();
    Draw();
    EXPECT_GT(LitPixels(), 0);
}

TEST_F(UiRendererTest, ATouchedJoystickIsDrawnUnderTheFingerAndFollowsIt) {
    auto& stick = world.CreateGameObject("Joystick").AddComponent<engine::VirtualJoystick>();
    stick.radius = 12;
    auto& input = world.GetSystem<engine::InputSystem>();
    world.Frame(1.0f / 60);
    Draw();
    EXPECT_EQ(renderer->lastFrame().joysticks, 0) << "nothing while no finger is down";
    input.PointerDown({20, 30});
    // The finger moves 6 to the right, less than the radius of 12, so the knob can stay right
    // under it. The frame that follows lets the stick take in the input before it is drawn.
    input.PointerMove({26, 30});
    world.Frame(1.0f / 60);
    Draw();
    EXPECT_EQ(renderer->lastFrame().joysticks, 1);
    EXPECT_GT(Pixel(26, 30)[0], 150) << "the knob under the finger";
    EXPECT_LT(Pixel(45, 80)[0], 20) << "far from the stick";
}

}  // namespace
