#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <optional>

#include "render/Screenshot.h"
#include "render/Window.h"
#include "tests/render/OffscreenWindow.h"

namespace {

// An offscreen context of a small size, or a skip when this machine cannot make one.
class OffscreenContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = render_test::OpenOffscreenWindow(window, 64, 96); !why.empty())
            GTEST_SKIP() << why;
    }

    std::optional<render::Window> window;
};

TEST_F(OffscreenContextTest, ACleanFrameReadsBackAsTheClearColour) {
    ASSERT_EQ(window->drawableWidth(), 64);
    ASSERT_EQ(window->drawableHeight(), 96);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const render::RgbaImage image = render::ReadFramebuffer(64, 96);
    ASSERT_EQ(image.pixels.size(), 64u * 96 * 4);
    for (std::size_t i : {std::size_t(0), image.pixels.size() - 4}) {
        EXPECT_EQ(image.pixels[i], 255);
        EXPECT_NEAR(image.pixels[i + 1], 128, 1);
        EXPECT_EQ(image.pixels[i + 2], 0);
        EXPECT_EQ(image.pixels[i + 3], 255);
    }
}

}  // namespace
