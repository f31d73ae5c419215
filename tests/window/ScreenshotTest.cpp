// Screenshots of the whole program drawn offscreen, read back as a player would see them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tests/window/ScreenshotRun.h"

namespace e2e {
namespace {

// Level 1's camera background, (1, 0.8235, 1), in bytes.
constexpr int kPinkR = 255, kPinkG = 210, kPinkB = 255;
// How far a channel may stray from it: the byte rounding and a light haze.
constexpr int kBackgroundTolerance = 12;
// Fewer colours than this is a blank or single-colour frame rather than a drawn scene.
constexpr std::size_t kFewestColours = 16;

std::size_t DistinctColours(const Png& png) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < png.rgba.size(); i += 4)
        colours.insert(std::uint32_t(png.rgba[i]) << 16 | std::uint32_t(png.rgba[i + 1]) << 8 | png.rgba[i + 2]);
    return colours.size();
}

bool NearPink(const std::uint8_t* p) {
    return std::abs(p[0] - kPinkR) <= kBackgroundTolerance && std::abs(p[1] - kPinkG) <= kBackgroundTolerance &&
           std::abs(p[2] - kPinkB) <= kBackgroundTolerance;
}

std::string Describe(const std::uint8_t* p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

class ScreenshotTest : public ScreenshotRun {
protected:
    static void ExpectASceneOnPink(const Png& png) {
        ASSERT_FALSE(png.rgba.empty());
        EXPECT_GE(DistinctColours(png), kFewestColours);
        // Nothing of the scene reaches the top corners: the camera's clear colour shows there.
        for (int x : {0, png.width - 1})
            EXPECT_TRUE(NearPink(png.at(x, 0))) << "corner " << x << ": " << Describe(png.at(x, 0));
    }
};

TEST_F(ScreenshotTest, TheLevelMenuIsDrawnOnTheLevelsBackground) {
    const Png png = Shoot({}, 1.0);
    if (skipped_) GTEST_SKIP() << "no OpenGL context can be made on this machine";
    ExpectASceneOnPink(png);
}

TEST_F(ScreenshotTest, ARunUnderwayIsDrawnOnTheLevelsBackground) {
    // The picture ends the run: the levels asked for and not finished by then are no failure.
    const Png png = Shoot({"--autoplay", "--levels", "3"}, 8.0);
    if (skipped_) GTEST_SKIP() << "no OpenGL context can be made on this machine";
    ExpectASceneOnPink(png);
}

}  // namespace
}  // namespace e2e
