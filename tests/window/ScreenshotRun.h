#pragma once
// The whole program drawing offscreen until one picture, in-process, and that picture read back
// as a player would see it. A machine where no GL context can be made skips instead of failing.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/ExitCodes.h"
#include "tests/e2e/E2eSupport.h"

namespace e2e {

struct Png {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

inline Png Load(const std::filesystem::path& file) {
    Png png;
    int channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &png.width, &png.height, &channels, 4);
    if (!data) return png;
    png.rgba.assign(data, data + std::size_t(png.width) * png.height * 4);
    stbi_image_free(data);
    return png;
}

class ScreenshotRun : public E2eTest {
protected:
    // The program drawing offscreen in a window of `width` by `height` until its picture at
    // `second`; sets skipped_ when no GL context can be made on this machine.
    Png Shoot(std::vector<std::string> more, double second, int width = 180, int height = 320) {
        const std::vector<Png> frames = ShootFrames(std::move(more), second, 1, width, height);
        return frames.empty() ? Png{} : frames[0];
    }

    // The `count` frames drawn one after another from `second` (--shots), in order.
    std::vector<Png> ShootFrames(std::vector<std::string> more, double second, int count, int width = 180,
                                 int height = 320) {
        const std::filesystem::path shot = folder_ / "shot.png";
        std::vector<std::string> args = {"--headless", "--data-dir", dataDir().string(), "--window",
                                         std::to_string(width) + "x" + std::to_string(height), "--screenshot",
                                         shot.string(), "--at", std::to_string(second)};
        if (count > 1) args.insert(args.end(), {"--shots", std::to_string(count)});
        // The frames asked for are the game's own: no ad covers them unless `more` names ad settings.
        AddUnlessAdsGiven(args, more);
        ResetGameStatics();
        const app_test::Run r = app_test::RunApp(args);
        if (r.err.find("cannot open an OpenGL") != std::string::npos ||
            r.err.find("cannot start the video system") != std::string::npos) {
            skipped_ = true;
            return {};
        }
        EXPECT_EQ(r.exitCode, app::kExitOk) << r.err;
        std::vector<Png> frames;
        for (int i = 1; i <= count; ++i) {
            char numbered[32];
            std::snprintf(numbered, sizeof numbered, "shot-%03d.png", i);
            frames.push_back(Load(count == 1 ? shot : folder_ / numbered));
            EXPECT_EQ(frames.back().width, width) << "frame " << i << ": " << r.err;
            EXPECT_EQ(frames.back().height, height) << "frame " << i << ": " << r.err;
        }
        return frames;
    }

    bool skipped_ = false;
};

}  // namespace e2e
