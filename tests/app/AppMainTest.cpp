/*
 * Checks that asking for the display gives its answer through the exit code alone. The
 * environments are made up, so the result doesn't depend on whether the test machine has a
 * display.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ExitCodes.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace app;

namespace {

struct DisplayCase {
    std::map<std::string, std::string> env;
    int exitCode;
};

TEST(AppMainTest, TheDisplayQueryAnswersByExitCodeAndRunsNothing) {
    // Either variable is enough by itself. One that is set but empty counts as absent, so two
    // empty ones fail like no variables.
    const DisplayCase cases[] = {
        {{{"DISPLAY", ":0"}}, kExitOk},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, kExitOk},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, kExitFailure},
        {{}, kExitFailure},
    };
    for (const DisplayCase& c : cases) {
        testing_support::TempFolder folder;
        const std::filesystem::path data = folder.path() / "data";
        const app_test::Run r =
            app_test::RunApp({"--has-display", "--data-dir", data.string()}, app_test::FakeEnv(c.env));
        EXPECT_EQ(r.exitCode, c.exitCode) << testing::PrintToString(c.env);
        EXPECT_EQ(r.out + r.err, "") << testing::PrintToString(c.env);
        EXPECT_FALSE(std::filesystem::exists(data)) << "no run, so no data folder";
    }
}

}  // namespace
