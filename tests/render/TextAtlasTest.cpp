#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <optional>
#include <string>

#include "render/TextAtlas.h"
#include "tests/render/OffscreenWindow.h"

namespace {

class TextAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = render_test::OpenOffscreenWindow(window, 16, 16); !why.empty()) GTEST_SKIP() << why;
    }
    std::optional<render::Window> window;
};

// A counter that shows a new number every frame must not pile up textures past the budget, and
// what the frame drew must survive its end (a batch may still draw with it).
TEST_F(TextAtlasTest, TexturesStayWithinTheBudgetAndTheFrameKeepsWhatItDrew) {
    constexpr std::size_t kBudget = 20000;
    render::TextAtlas atlas(render::kUiFontPath, kBudget);
    const GLuint title = atlas.Get("LEVEL 1", 24, false).id;
    for (int frame = 0; frame < 200; ++frame) {
        const render::TextAtlas::Texture& counter = atlas.Get(std::to_string(1000 + frame), 24, false);
        const GLuint counterId = counter.id;
        const GLuint titleNow = atlas.Get("LEVEL 1", 24, false).id;
        atlas.EndFrame();
        ASSERT_TRUE(glIsTexture(counterId)) << "frame " << frame;
        ASSERT_TRUE(glIsTexture(titleNow)) << "frame " << frame;
        ASSERT_LE(atlas.bytes(), kBudget) << "frame " << frame;
        EXPECT_EQ(titleNow, title) << "a label shown every frame is not drawn again";
    }
    EXPECT_GT(atlas.textureCount(), 2u) << "within the budget, old textures are kept for reuse";
}

// A label floating in the scene grows through many sizes; the fonts opened for them do not pile up,
// and a size met again measures as it did.
TEST_F(TextAtlasTest, ManySizesKeepFewFontsOpen) {
    render::TextAtlas atlas;
    const engine::vec2 small = atlas.Measure("+$1", 12, true);
    for (int size = 12; size <= 256; ++size) atlas.Measure("+$1", size, size % 2 == 0);
    EXPECT_LE(atlas.fontCount(), render::TextAtlas::kMaxFonts);
    EXPECT_EQ(atlas.Measure("+$1", 12, true), small);
}

// One byte of ink per pixel: the budget counts what the textures take.
TEST_F(TextAtlasTest, ATextureTakesOneBytePerPixel) {
    render::TextAtlas atlas;
    const render::TextAtlas::Texture& t = atlas.Get("SWIPE TO PLAY", 40, true);
    EXPECT_GT(t.width, 0);
    EXPECT_GT(t.height, 0);
    EXPECT_EQ(atlas.bytes(), std::size_t(t.width) * std::size_t(t.height));
    GLint format = 0;
    glBindTexture(GL_TEXTURE_2D, t.id);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, GL_R8);
}

}  // namespace
