/*
 * Opens real offscreen windows and checks what GL reports and reads back from them. The fixture
 * gives its test a 64 x 96 window from the shared helper, while the cases about multisampling
 * build their own options, because the helper asks for no samples and they need to ask for 4. A
 * machine that cannot make a context skips these tests, and the software-only checks also skip
 * when a GPU draws.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>

#include "render/Screenshot.h"
#include "render/Window.h"
#include "tests/render/OffscreenWindow.h"

namespace {

// An offscreen context of a small size, or a skip when this machine cannot make one.
class OffscreenContextTest : public ::testing::Test {
protected:
    // GoogleTest does not run the test body after a skip here, so the body may use `window`
    // without checking that it is filled.
    void SetUp() override {
        if (const std::string why = render_test::OpenOffscreenWindow(window, 64, 96); !why.empty())
            GTEST_SKIP() << why;
    }

    std::optional<render::Window> window;
};

TEST_F(OffscreenContextTest, ACleanFrameReadsBackAsTheClearColour) {
    // The sides differ, so a mix-up of width and height would show.
    ASSERT_EQ(window->drawableWidth(), 64);
    ASSERT_EQ(window->drawableHeight(), 96);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const render::RgbaImage image = render::ReadFramebuffer(64, 96);
    ASSERT_EQ(image.pixels.size(), 64u * 96 * 4);
    // Looks at the first and the last pixel: 64 * 96 * 4 is 24576 bytes, so the last one starts at
    // 24572. Green is given a tolerance because 0.5 * 255 is 127.5, which may round either way.
    for (std::size_t i : {std::size_t(0), image.pixels.size() - 4}) {
        EXPECT_EQ(image.pixels[i], 255);
        EXPECT_NEAR(image.pixels[i + 1], 128, 1);
        EXPECT_EQ(image.pixels[i + 2], 0);
        EXPECT_EQ(image.pixels[i + 3], 255);
    }
}

TEST(WindowTest, SoftwareRasterisersAreToldApartByTheirRendererName) {
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 Software Rasterizer"})
        EXPECT_TRUE(render::IsSoftwareRasteriser(name)) << name;
    for (const char* name : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600", ""})
        EXPECT_FALSE(render::IsSoftwareRasteriser(name)) << name;
}

TEST(WindowTest, ASoftwareRasteriserDrawsWithoutMultisampling) {
    render::WindowOptions options;
    options.width = 32;
    options.height = 32;
    options.offscreen = true;
    options.samples = 4;
    std::optional<render::Window> window;
    try {
        window.emplace(options);
    } catch (const render::WindowError& e) {
        GTEST_SKIP() << e.what();
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name || !render::IsSoftwareRasteriser(name)) GTEST_SKIP() << "drawn by a GPU here";
    EXPECT_EQ(window->samples(), 0);
    // Starts at -1 so that a query that writes nothing cannot pass for 0 buffers.
    GLint buffers = -1;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    EXPECT_EQ(buffers, 0);
}

// Opening a window costs a GL context each time; on a software rasteriser one open makes one.
TEST(WindowTest, ASoftwareRasterisersWindowIsOpenedOnce) {
    // Held up here, the video system numbers windows on across the two opens.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    render::WindowOptions options;
    options.width = 32;
    options.height = 32;
    options.offscreen = true;
    options.samples = 4;
    // The window closes when the lambda returns, so the renderer's name is judged inside, while
    // the context still exists.
    auto windowNumber = [&options] {
        render::Window window(options);
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return std::make_pair(SDL_GetWindowID(window.handle()), name && render::IsSoftwareRasteriser(name));
    };
    try {
        const auto [first, software] = windowNumber();
        const auto second = windowNumber().first;
        if (!software) GTEST_SKIP() << "drawn by a GPU here";
        // Were two windows made at each open and the later one kept, the numbers would be 2 and 4,
        // not neighbours.
        EXPECT_EQ(second, first + 1) << "a second window was made for the first open";
    } catch (const render::WindowError& e) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << e.what();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
