/*
 * Runs the program inside the test process through RunApp and judges it by its exit code, its
 * captured output, the engine's console log and what it leaves in the data folder. Each test has a
 * TempFolder of its own, so no stored preference passes from one to the next. engine::Debug, the
 * current World, the current store and the analytics sink outlive a single run, so tests that
 * search the log clear it first, and two tests check that the run has let go of the rest.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ExitCodes.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/Analytics.h"
#include "services/JsonLinesReader.h"
#include "services/LocalAnalyticsSink.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace app;
using app_test::RunApp;
using testing_support::TempFolder;

namespace {

TEST(HeadlessRunTest, StepsTheWorldForTheGivenSimulatedTimeAndLeavesNothingBehind) {
    TempFolder folder;
    engine::Debug::Clear();
    // Neither of these two folder levels exists yet, so the run has to create the whole path
    // before it can open its store.
    const auto dataDir = folder / "new" / "glimmerbake";
    const app_test::Run r =
        RunApp({"--headless", "--data-dir", dataDir.string(), "--seconds", "0.5", "--fixed-dt", "0.02", "--seed", "9"});
    EXPECT_EQ(r.exitCode, kExitOk) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dataDir / engine::PreferenceStore::kFileName)) << "folder made, store open";
    EXPECT_TRUE(engine::Debug::Contains("after 25 frames")) << "0.5 s at 0.02 s a frame";
    EXPECT_FALSE(engine::World::Exists());
    EXPECT_FALSE(engine::PreferenceStore::HasCurrent());
}

TEST(HeadlessRunTest, WithoutAWindowItSaysSoAndRunsHeadless) {
    TempFolder folder;
    const app_test::Run r = RunApp({"--data-dir", folder.path().string(), "--seconds", "0.1"});
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_NE(r.err.find("window is not available"), std::string::npos) << r.err;
}

TEST(HeadlessRunTest, LevelsNotFinishedInTimeAreAFailureSaidAsSuch) {
    TempFolder folder;
    // Nobody drags, so the level menu waits for ever.
    const app_test::Run r = RunApp({"--headless", "--data-dir", folder.path().string(), "--levels", "2",
                                    "--seconds", "1", "--fixed-dt", "0.05"});
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_NE(r.err.find("2 level(s) asked for, 0 finished within 1 simulated seconds"), std::string::npos) << r.err;
    // With no level finished stdout stays empty; the failure is told on stderr alone.
    EXPECT_TRUE(r.out.empty()) << r.out;
}

TEST(HeadlessRunTest, AScriptWithoutALengthPlaysOnForFiveSecondsAfterItsLastEvent) {
    TempFolder folder;
    engine::Debug::Clear();
    const auto script = folder / "late.txt";
    // No --seconds is given below, so the script sets the length: its last event at 2.0 s plus 5 s
    // makes 7 s.
    std::ofstream(script) << "2.0 key space\n";
    const app_test::Run r = RunApp({"--headless", "--data-dir", (folder / "data").string(), "--input",
                                    script.string(), "--fixed-dt", "0.1"});
    EXPECT_EQ(r.exitCode, kExitOk) << r.err;
    EXPECT_TRUE(engine::Debug::Contains("after 70 frames")) << "7 s at 0.1 s a frame";
}

TEST(HeadlessRunTest, TheRunWritesTheAnalyticsLogOfTheDataFolder) {
    TempFolder folder;
    const app_test::Run r = RunApp({"--headless", "--data-dir", folder.path().string(), "--seconds", "0.2"});
    ASSERT_EQ(r.exitCode, kExitOk) << r.err;
    const auto log = services::ReadJsonLines(folder / services::LocalAnalyticsSink::kFileName);
    // Has to stop the test here, because front() on an empty list is undefined.
    ASSERT_FALSE(log.records.empty());
    EXPECT_EQ(log.records.front()["type"], "session_start");
    EXPECT_EQ(Game::Analytics::Sink(), nullptr) << "the sink goes with the run";
}

}  // namespace
