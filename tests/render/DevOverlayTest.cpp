#include "render/DevOverlay.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "render/Screenshot.h"
#include "render/Window.h"
#include "tests/support/TempFolder.h"
#include "tests/render/OffscreenWindow.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 720;

// An offscreen context with an overlay on it, or a skip when this machine cannot make one.
class DevOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PreferenceStore::SetCurrent(&store);
        if (const std::string why = render_test::OpenOffscreenWindow(window, kWidth, kHeight); !why.empty())
            GTEST_SKIP() << why;
        render::DevAction jump;
        jump.label = "Go";
        jump.numberLabel = "n";
        jump.current = [this] { return ++currentReads; };
        overlay.emplace(window->handle(), std::vector<render::DevAction>{jump});
    }
    void TearDown() override {
        overlay.reset();
        engine::PreferenceStore::SetCurrent(nullptr);
    }

    // The number of pixels that differ from the black the frame was cleared to.
    std::size_t PixelsDrawnByOverlay() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        overlay->Draw(world);
        const render::RgbaImage image = render::ReadFramebuffer(kWidth, kHeight);
        std::size_t drawn = 0;
        for (std::size_t i = 0; i < image.pixels.size(); i += 4)
            drawn += image.pixels[i] || image.pixels[i + 1] || image.pixels[i + 2];
        return drawn;
    }

    testing_support::TempFolder folder;
    engine::PreferenceStore store{folder.path()};
    engine::World world;
    std::optional<render::Window> window;
    std::optional<render::DevOverlay> overlay;
    int currentReads = 0;
};

TEST_F(DevOverlayTest, DrawsNothingAndTakesNoEventsUntilToggled) {
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 20;
    click.button.y = 20;
    EXPECT_FALSE(overlay->shown());
    EXPECT_FALSE(overlay->HandleEvent(click));
    EXPECT_EQ(PixelsDrawnByOverlay(), 0u);
}

TEST_F(DevOverlayTest, OnceShownItDrawsItsWindowsOverTheFrame) {
    world.CreateGameObject("Hand");
    engine::PlayerPrefs::SetInt("Coins", 4);
    overlay->Toggle();
    ASSERT_TRUE(overlay->shown());
    // Each opening shows the action's number as it is now.
    EXPECT_EQ(currentReads, 1);
    for (int frame = 0; frame < 3; ++frame) overlay->RecordFrame(1.0f / 60.0f);
    // ImGui lays its windows out in the first frame and shows them from the second.
    PixelsDrawnByOverlay();
    EXPECT_GT(PixelsDrawnByOverlay(), std::size_t(kWidth * kHeight / 10));
    overlay->Toggle();
    EXPECT_EQ(PixelsDrawnByOverlay(), 0u);
    EXPECT_EQ(currentReads, 1);
}

}  // namespace
