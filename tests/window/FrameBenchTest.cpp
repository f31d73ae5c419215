/*
 * Checks the frame benchmark from the arithmetic up to a real run. The first tests call the
 * summary and its one-line JSON form directly and compare them with figures worked by hand. The
 * later ones drive the whole program in-process through RunApp, once for arguments it must refuse
 * and once for a real measurement, which is skipped where no OpenGL context can be made.
 */
#include "app/FrameBench.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/ExitCodes.h"
#include "tests/app/AppTestSupport.h"
#include "game/core/GameStatics.h"
#include "tests/support/TempFolder.h"

namespace {

using app::FrameBenchResult;
using app::SummariseFrameTimes;

TEST(FrameBenchTest, FrameTimesAreSummedUpAsRateMedianAndWorstPercent) {
    struct Case {
        std::vector<double> ms;
        double fps, p50, p99;
    };
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i);  // 1..100 ms, 5050 ms in all
    // The rate is frames over total time: 20, 10 and 30 ms make 60 ms for 3 frames, so 50 a
    // second. That list is out of order, so its median of 20 needs sorting. For 1 to 100 ms the
    // percentiles are 50 and 99, values from the list itself; an interpolated median would be
    // 50.5.
    const Case cases[] = {
        {{10}, 100, 10, 10},
        {{20, 10, 30}, 50, 20, 30},
        {{10, 10, 10, 50}, 1000.0 * 4 / 80, 10, 50},
        {hundred, 1000.0 * 100 / 5050, 50, 99},
    };
    for (const Case& c : cases) {
        const FrameBenchResult r = SummariseFrameTimes(c.ms);
        EXPECT_EQ(r.frames, int(c.ms.size()));
        EXPECT_DOUBLE_EQ(r.fps, c.fps) << c.ms.size();
        EXPECT_DOUBLE_EQ(r.p50Ms, c.p50) << c.ms.size();
        EXPECT_DOUBLE_EQ(r.p99Ms, c.p99) << c.ms.size();
    }
}

TEST(FrameBenchTest, NoFramesSumUpToZeroRatherThanADivisionByZero) {
    const FrameBenchResult r = SummariseFrameTimes({});
    EXPECT_EQ(r.frames, 0);
    EXPECT_EQ(r.fps, 0);
    EXPECT_EQ(r.p99Ms, 0);
}

TEST(FrameBenchTest, TheLineIsOneJsonObjectWithItsFieldsInOrder) {
    // The comparison is on exact text, so field order and rounding both count: 41.23456 is cut to
    // 41.23, while a whole 24 keeps its decimal as 24.0.
    FrameBenchResult r;
    r.frames = 3;
    r.fps = 41.23456;
    r.p50Ms = 24.0;
    r.p99Ms = 30.5;
    r.drawP50Ms = 20.25;
    r.triangles = 120000;
    r.meshes = 310;
    r.culled = 12;
    EXPECT_EQ(app::FrameBenchLine(r),
              R"({"frames":3,"fps":41.23,"p50_ms":24.0,"p99_ms":30.5,"draw_p50_ms":20.25,"triangles":120000,"meshes":310,"culled":12})");
}

TEST(FrameBenchTest, DonutsWithoutFramesOrNoFramesAreUsageErrors) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--bench-donuts", "10"},
                                          std::vector<std::string>{"--bench-frames", "0"},
                                          std::vector<std::string>{"--bench-frames", "5", "--bench-donuts", "-1"}}) {
        const app_test::Run r = app_test::RunApp(args);
        EXPECT_EQ(r.exitCode, app::kExitUsage) << args[0] << " " << args[1];
    }
}

TEST(FrameBenchTest, AMeasurementDrawsTheGrownChainAndLeavesTheDataFolderAlone) {
    Game::ResetGameStatics();
    // The picture goes to a folder of its own, since the data folder must still be empty at the
    // end.
    testing_support::TempFolder folder, pictures;
    const std::filesystem::path picture = pictures.path() / "chain.png";
    const app_test::Run r = app_test::RunApp({"--data-dir", folder.path().string(), "--window", "90x160",
                                              "--bench-frames", "3", "--bench-donuts", "30", "--screenshot",
                                              picture.string()});
    Game::ResetGameStatics();
    if (r.err.find("cannot open an OpenGL") != std::string::npos ||
        r.err.find("cannot start the video system") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context can be made on this machine: " << r.err;
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;
    // Parsing throws on trailing text, so this also holds standard output to a single JSON value.
    const nlohmann::json line = nlohmann::json::parse(r.out);
    EXPECT_EQ(line["frames"], 3);
    EXPECT_GT(line["fps"].get<double>(), 0);
    EXPECT_GE(line["p99_ms"].get<double>(), line["p50_ms"].get<double>());
    // The track and the 30 donuts, glazed and sprinkled: four meshes each, drawn or hidden behind
    // the nearer ones.
    EXPECT_GT(line["meshes"].get<int>() + line["culled"].get<int>(), 4 * 30) << r.out;
    EXPECT_GT(line["triangles"].get<int>(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "the measurement played in the player's folder";
    EXPECT_GT(std::filesystem::file_size(picture), 0u) << "the last measured frame is saved";
}

}  // namespace
