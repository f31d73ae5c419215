#pragma once
// Whole-game runs of the headless program in-process, each in a data folder of its own, with what
// a run leaves behind read back: the level lines it printed, the preferences (through the prefs
// tool, as a player would look) and the analytics log.

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppMain.h"
#include "app/ExitCodes.h"
#include "content/LevelBuilder.h"
#include "engine/core/Debug.h"
#include "services/JsonLinesReader.h"
#include "services/LocalAnalyticsSink.h"
#include "services/LocalAttribution.h"
#include "tests/app/AppTestSupport.h"
#include "game/core/GameStatics.h"
#include "tests/support/TempFolder.h"

namespace e2e {

inline std::filesystem::path ShippedLevelFolder() {
    return std::filesystem::path(GLIMMERBAKE_SOURCE_DIR) / "assets" / "levels";
}

// The process-wide state of the game, as a new process has it.
using Game::ResetGameStatics;

// One replay line: the time to the millisecond, with a dot whatever the locale, then the event.
inline std::string ScriptLine(double time, const std::string& event) {
    std::ostringstream line;
    line.imbue(std::locale::classic());
    line << std::fixed << std::setprecision(3) << time << ' ' << event << '\n';
    return line.str();
}

// The records of one kind whose field `key` is `value`.
inline std::vector<services::Record> Having(const std::vector<services::Record>& records, const std::string& key,
                                            const std::string& value) {
    std::vector<services::Record> found;
    for (const services::Record& r : records)
        if (r.contains(key) && r[key] == value) found.push_back(r);
    return found;
}

// Whether `glimmerbake prefs get KEY` found the key stored, rather than answering with the game's
// default for it (or nothing).
inline bool FoundStored(const app_test::Run& get) {
    return get.exitCode == app::kExitOk && get.err.find("is not stored") == std::string::npos;
}

// The console line a replay leaves when its `press` finds no button on screen by that name.
inline std::string MissedPress(const std::string& button) { return "no active button named '" + button + "'"; }
// The same for the `press` on line `line` of the script.
inline std::string MissedPress(const std::string& button, int line) {
    return "Replay line " + std::to_string(line) + ": " + MissedPress(button);
}

class E2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics();
        engine::Debug::Clear();
    }
    void TearDown() override { ResetGameStatics(); }

    std::filesystem::path dataDir() const { return folder_ / "data"; }

    std::filesystem::path WriteFile(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = folder_ / name;
        std::ofstream(file) << text;
        return file;
    }

    // `more` after `args`, with the settings under which no ad network fills unless `more` names its own.
    static void AddUnlessAdsGiven(std::vector<std::string>& args, const std::vector<std::string>& more) {
        if (std::find(more.begin(), more.end(), "--ads") == more.end())
            args.insert(args.end(), {"--ads", std::string(GLIMMERBAKE_SOURCE_DIR) + "/assets/config/ads_no_fill.json"});
        args.insert(args.end(), more.begin(), more.end());
    }

    // The program, headless at 50 frames a second (one physics step a frame), on this folder;
    // `levels` 0 plays without --levels. Scripts are timed for a run without ads, so no ad network
    // fills unless `more` gives its own --ads.
    app_test::Run Play(const std::filesystem::path& script, int levels, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless", "--fixed-dt", "0.02", "--data-dir", dataDir().string(),
                                         "--input", script.string()};
        if (levels > 0) args.insert(args.end(), {"--levels", std::to_string(levels)});
        AddUnlessAdsGiven(args, more);
        ResetGameStatics();  // each run is a process of its own
        return app_test::RunApp(args);
    }

    // The program, headless as above, until 5 s after the script's last event.
    app_test::Run PlayScript(const std::filesystem::path& script) { return Play(script, 0); }

    // `glimmerbake prefs ...` on this folder.
    app_test::Run Prefs(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data-dir", dataDir().string(), "prefs"});
        return app_test::RunApp(args);
    }

    services::JsonLinesContents AnalyticsLog() const {
        return services::ReadJsonLines(dataDir() / services::LocalAnalyticsSink::kFileName);
    }
    services::JsonLinesContents AttributionLog() const {
        return services::ReadJsonLines(dataDir() / services::LocalAttribution::kFileName);
    }

    // Every line the run printed, each parsed as JSON.
    static std::vector<nlohmann::json> LevelLines(const std::string& out) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    static const Game::LevelLibrary& ShippedLevels() {
        static const Game::LevelLibrary library = Game::LoadLevelLibrary(ShippedLevelFolder());
        return library;
    }

    testing_support::TempFolder folder_;
};

}  // namespace e2e
