/*
 * Runs the app in-process with ad settings it has to refuse, and checks for the usage exit code
 * and an error text that names the file. The settings path and the data folder both lie in a
 * temporary folder made for that run, so a data file found there can't be left over from another
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ExitCodes.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(AdSettingsRefusalTest, ABadSettingsFileStopsTheRunBeforeItStartsNamingFileAndField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // JSON that breaks off is located by its line, while a misspelt key and a rate of 1.01, just
    // past 1, are located by their dotted path.
    const std::vector<Case> cases = {
        {"{\"mediation\": ", "line 1"},
        {R"({"mediation": {"rewarded": {"fill_rat": 0.5}}})", "mediation.rewarded.fill_rat"},
        {R"({"direct": {"interstitial": {"display_failure_rate": 1.01}}})", "direct.interstitial.display_failure_rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing_support::TempFolder folder;
        const std::filesystem::path file = folder / "my_ads.json";
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before the app reads it.
        std::ofstream(file) << c.text;
        const app_test::Run r = app_test::RunApp(
            {"--headless", "--seconds", "1", "--data-dir", (folder / "data").string(), "--ads", file.string()});
        EXPECT_EQ(r.exitCode, app::kExitUsage);
        EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.field), std::string::npos) << r.err;
        // Refused before the game started: nothing was played or logged.
        EXPECT_FALSE(std::filesystem::exists(folder / "data" / "analytics.jsonl"));
    }
}

TEST(AdSettingsRefusalTest, AMissingSettingsFileIsRefusedToo) {
    testing_support::TempFolder folder;
    const app_test::Run r = app_test::RunApp({"--headless", "--seconds", "1", "--data-dir", (folder / "data").string(),
                                              "--ads", (folder / "none.json").string()});
    EXPECT_EQ(r.exitCode, app::kExitUsage);
    EXPECT_NE(r.err.find("none.json"), std::string::npos) << r.err;
}

}  // namespace
