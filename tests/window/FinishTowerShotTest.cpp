// The finish in pictures: after level 1 is won, the multiplier blocks stand one above the other
// in the picture, each its own block at its own height, in a tall window and in a wide one.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/window/ScreenshotRun.h"

namespace e2e {
namespace {

// Level 1's sky, (1, 0.8235, 1), in bytes, and how far a channel may stray from it.
constexpr int kSkyR = 255, kSkyG = 210, kSkyB = 255, kSkyTolerance = 12;
// Bands thinner than this are an edge's highlight or shadow, not a block.
constexpr int kThinnestBand = 3;
// Blocks of one tower show at about the same height: each band within this ratio of the last.
constexpr float kEvenBands = 1.4f;

// The two shades the blocks alternate between (mint and peach), the sky, and all else (labels,
// edges, highlights), which belongs to the band it is drawn on.
enum class Shade { Mint, Peach, Sky, Other };

Shade Classify(const std::uint8_t* p) {
    const int r = p[0], g = p[1], b = p[2];
    if (std::abs(r - kSkyR) <= kSkyTolerance && std::abs(g - kSkyG) <= kSkyTolerance &&
        std::abs(b - kSkyB) <= kSkyTolerance)
        return Shade::Sky;
    if (r > g + 20 && g > b + 8) return Shade::Peach;
    if (g > r + 20 && g > b + 5) return Shade::Mint;
    return Shade::Other;
}

using Band = std::pair<Shade, int>;  // shade and height in pixels

// Thin bands join the band above them; neighbours of one shade become one band.
std::vector<Band> Settled(const std::vector<Band>& raw) {
    std::vector<Band> out;
    for (const Band& band : raw) {
        if (!out.empty() && (band.second < kThinnestBand || out.back().first == band.first))
            out.back().second += band.second;
        else
            out.push_back(band);
    }
    return out;
}

// The most bands in a row, alternating in shade and even in height.
int EvenRun(const std::vector<Band>& bands) {
    int best = bands.empty() ? 0 : 1, run = 1;
    for (std::size_t i = 1; i < bands.size(); ++i) {
        const float a = float(bands[i - 1].second), b = float(bands[i].second);
        run = std::max(a, b) <= kEvenBands * std::min(a, b) ? run + 1 : 1;
        best = std::max(best, run);
    }
    return best;
}

// The tallest pile of blocks in the picture: the most even, alternating bands down one column
// between two stretches of sky.
int TallestPile(const Png& png) {
    int best = 0;
    for (int x = 0; x < png.width; ++x) {
        std::vector<Band> raw;
        auto close = [&] {
            best = std::max(best, EvenRun(Settled(raw)));
            raw.clear();
        };
        for (int y = 0; y < png.height; ++y) {
            const Shade s = Classify(png.at(x, y));
            if (s == Shade::Sky) {
                close();
            } else if (s == Shade::Other) {
                if (!raw.empty()) raw.back().second += 1;
            } else if (!raw.empty() && raw.back().first == s) {
                raw.back().second += 1;
            } else {
                raw.push_back({s, 1});
            }
        }
        close();
    }
    return best;
}

class FinishTowerShotTest : public ScreenshotRun, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FinishTowerShotTest, EveryMultiplierBlockShowsAtAHeightOfItsOwn) {
    const std::vector<std::string> play = {"--autoplay", "--levels", "1", "--seed", "1"};
    std::vector<std::string> args = {"--headless", "--data-dir", (folder_ / "first").string()};
    args.insert(args.end(), play.begin(), play.end());
    ResetGameStatics();
    const app_test::Run won = app_test::RunApp(args);
    const std::vector<nlohmann::json> lines = LevelLines(won.out);
    ASSERT_EQ(lines.size(), 1u) << won.out << won.err;
    ASSERT_EQ(lines[0]["result"], "won");
    const int blocks = lines[0]["chain"];
    ASSERT_GE(blocks, 3) << "too few blocks to show a pile";
    // While the character chews, the camera on the finish and the tower complete.
    const double chewing = double(lines[0]["time"]) - 1.5;

    const auto [width, height] = GetParam();
    const Png png = Shoot(play, chewing, width, height);
    if (skipped_) GTEST_SKIP() << "no OpenGL context can be made on this machine";
    ASSERT_FALSE(png.rgba.empty());
    EXPECT_GE(TallestPile(png), blocks) << "a " << blocks << "-block tower";
}

INSTANTIATE_TEST_SUITE_P(Windows, FinishTowerShotTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace e2e
