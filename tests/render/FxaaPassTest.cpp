#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <array>
#include <optional>

#include "render/FxaaPass.h"
#include "render/Window.h"
#include "tests/render/OffscreenWindow.h"

namespace {

constexpr int kFrameSize = 64;

class FxaaPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = render_test::OpenOffscreenWindow(window, kFrameSize, kFrameSize); !why.empty())
            GTEST_SKIP() << why;
    }
    void TearDown() override {
        pass.reset();  // its GL objects go while the context is still current
        window.reset();
    }

    // White left of a shallow slanted edge, black right of it: the edge steps one pixel right
    // every four rows, the staircase a rasteriser without multisampling leaves.
    static int EdgeAt(int row) { return 20 + row / 4; }
    void DrawStaircase() {
        glViewport(0, 0, kFrameSize, kFrameSize);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glClearColor(1, 1, 1, 1);
        for (int row = 0; row < kFrameSize; ++row) {
            glScissor(0, row, EdgeAt(row), 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
    }

    std::array<int, kFrameSize * kFrameSize> Greys() {
        std::array<unsigned char, kFrameSize * kFrameSize * 4> rgba{};
        glReadPixels(0, 0, kFrameSize, kFrameSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::array<int, kFrameSize * kFrameSize> grey{};
        for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = rgba[i * 4 + 1];
        return grey;
    }

    std::optional<render::Window> window;
    std::optional<render::FxaaPass> pass{std::in_place};
};

TEST_F(FxaaPassTest, SoftensAStaircaseEdgeAndLeavesFlatAreasAlone) {
    DrawStaircase();
    pass->Apply(kFrameSize, kFrameSize);
    glFinish();
    ASSERT_TRUE(pass->appliedLastFrame());
    const auto grey = Greys();
    int softened = 0;
    for (int row = 4; row < kFrameSize - 4; ++row) {
        const int edge = EdgeAt(row);
        EXPECT_EQ(grey[std::size_t(row * kFrameSize + 2)], 255) << "row " << row;            // far inside the white
        EXPECT_EQ(grey[std::size_t(row * kFrameSize + kFrameSize - 3)], 0) << "row " << row;       // far inside the black
        for (int x = edge - 2; x <= edge + 1; ++x) {
            const int g = grey[std::size_t(row * kFrameSize + x)];
            softened += g > 10 && g < 245;
        }
    }
    // Most rows of the staircase get some pixel between white and black.
    EXPECT_GT(softened, (kFrameSize - 8) / 2);
}

TEST_F(FxaaPassTest, AFrameOfOneColourComesBackTheSame) {
    glViewport(0, 0, kFrameSize, kFrameSize);
    glClearColor(0.4f, 0.7f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto before = Greys();
    pass->Apply(kFrameSize, kFrameSize);
    glFinish();
    EXPECT_EQ(Greys(), before);
}

// Past a million pixels the pass would take a software rasteriser longer than a frame at 60 fps:
// it leaves the frame alone there, unless told to run at any size.
TEST(FxaaPassBudget, ASoftwareRasteriserSkipsItAtLargeSizesUnlessToldOtherwise) {
    constexpr int kWide = 1080, kTall = 1920;
    std::optional<render::Window> window;
    if (const std::string why = render_test::OpenOffscreenWindow(window, kWide, kTall); !why.empty()) GTEST_SKIP() << why;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || !render::IsSoftwareRasteriser(renderer)) GTEST_SKIP() << "drawn by a GPU: " << renderer;
    struct Case {
        bool keepToFrameBudget;
        bool applied;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        render::FxaaPass pass(c.keepToFrameBudget);
        pass.Apply(kWide, kTall);
        glFinish();
        EXPECT_EQ(pass.appliedLastFrame(), c.applied) << c.keepToFrameBudget;
    }
    window.reset();
}

}  // namespace
