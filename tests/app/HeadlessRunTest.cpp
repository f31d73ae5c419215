#include <gtest/gtest.h>

#include "app/ExitCodes.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace app;
using app_test::RunApp;
using testing_support::TempFolder;

namespace {

TEST(HeadlessRunTest, StepsTheWorldForTheGivenSimulatedTimeAndLeavesNothingBehind) {
    TempFolder folder;
    engine::Debug::Clear();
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

}  // namespace
