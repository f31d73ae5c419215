// Screenshots of the whole program drawn offscreen, read back as a player would see them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/CrashRoute.h"
#include "tests/window/ScreenshotRun.h"

namespace e2e {
namespace {

// The camera background of levels 1 and 2, (1, 0.8235, 1), in bytes.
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

bool Near(const std::uint8_t* p, const std::uint8_t* q) {
    return std::abs(p[0] - q[0]) <= kBackgroundTolerance && std::abs(p[1] - q[1]) <= kBackgroundTolerance &&
           std::abs(p[2] - q[2]) <= kBackgroundTolerance;
}

bool NearPink(const std::uint8_t* p) {
    const std::uint8_t pink[] = {kPinkR, kPinkG, kPinkB};
    return Near(p, pink);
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

    // Frames one after another around a scene load: each shows either the screen being left (as the
    // first frame shows it) or the new scene on the level's background with its controls drawn, never
    // a blank clear colour or the new scene before its objects have started.
    static void ExpectNoHalfSetUpFrame(const std::vector<Png>& frames, bool leavesAScreen) {
        ASSERT_GE(frames.size(), 2u);
        for (const Png& f : frames) ASSERT_FALSE(f.rgba.empty());
        const Png& left = frames.front();
        bool sawTheLoad = !leavesAScreen;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const Png& f = frames[i];
            EXPECT_GE(DistinctColours(f), kFewestColours) << "frame " << i << " is blank";
            for (int x : {0, f.width - 1}) {
                const std::uint8_t* p = f.at(x, 0);
                const bool screenLeft = leavesAScreen && Near(p, left.at(x, 0));
                EXPECT_TRUE(NearPink(p) || screenLeft) << "frame " << i << ", corner " << x << ": " << Describe(p);
                sawTheLoad = sawTheLoad || !screenLeft;
            }
        }
        EXPECT_TRUE(sawTheLoad) << "every frame shows the screen before the load";
        ExpectASceneOnPink(frames.back());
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

// Frames at 60 a second from a little before a load to well after it.
constexpr double kBeforeLoad = 0.15;
constexpr int kFramesAroundLoad = 30;

TEST_F(ScreenshotTest, TheFirstSceneIsDrawnOnlyOnceSetUp) {
    const std::vector<Png> frames = ShootFrames({}, 0, 6);
    if (skipped_) GTEST_SKIP() << "no OpenGL context can be made on this machine";
    ExpectNoHalfSetUpFrame(frames, false);
}

TEST_F(ScreenshotTest, AWinLeadsToTheNextLevelsMenuWithNoHalfSetUpFrame) {
    // When the level ends, from a run of the same autopilot with nothing drawn.
    const std::filesystem::path probe = folder_ / "probe";
    std::vector<std::string> probeArgs = {"--headless", "--autoplay", "--levels", "1", "--data-dir", probe.string()};
    AddUnlessAdsGiven(probeArgs, {});
    const app_test::Run played = app_test::RunApp(probeArgs);
    ASSERT_EQ(played.exitCode, app::kExitOk) << played.err;
    const std::vector<services::Record> completed =
        Having(services::ReadJsonLines(probe / services::LocalAnalyticsSink::kFileName).OfType("progression"), "status",
               "complete");
    ASSERT_EQ(completed.size(), 1u);
    const double won = completed[0]["time"].get<double>();

    const std::vector<Png> frames = ShootFrames({"--autoplay"}, won - kBeforeLoad, kFramesAroundLoad);
    if (skipped_) GTEST_SKIP() << "no OpenGL context can be made on this machine";
    ExpectNoHalfSetUpFrame(frames, true);
}

TEST_F(ScreenshotTest, ARetryLeadsToTheLevelsMenuWithNoHalfSetUpFrame) {
    const Game::LevelLayout& level1 = ShippedLevels().levels.at(0);
    const std::optional<float> lane = LaneIntoAnObstacle(level1);
    ASSERT_TRUE(lane) << "level 1 has no obstacle to steer into";
    // The fail screen is up well within two seconds of the crash.
    const double retry = CrashTime(level1, *lane, 1.0) + 2;
    const std::filesystem::path script = WriteFile("retry.txt", CrashInto(*lane, 1.0) + ScriptLine(retry, "press button_Retry"));

    const std::vector<Png> frames = ShootFrames({"--input", script.string()}, retry - kBeforeLoad, kFramesAroundLoad);
    if (skipped_) GTEST_SKIP() << "no OpenGL context can be made on this machine";
    ExpectNoHalfSetUpFrame(frames, true);
}

}  // namespace
}  // namespace e2e
