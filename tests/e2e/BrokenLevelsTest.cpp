/*
 * Hands the program level folders it must refuse and checks that it fails before playing, with an
 * error that names the culprit. Each broken folder starts as a good first level, which a case's
 * own function then spoils; the missing folder has a test of its own.
 */
#include <fstream>

#include "app/ExitCodes.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/RoutePlanner.h"

namespace {

using e2e::E2eTest;

struct BrokenFolder {
    const char* what;
    // Writes level_02.json into the folder (level_01.json is the shipped one).
    std::function<void(const std::filesystem::path& folder)> spoil;
    // Each text is searched for separately in the error output, so their order and the wording
    // around them are free.
    std::vector<std::string> named;  // what the message must name
};

nlohmann::json ShippedLevelOne() {
    std::ifstream in(e2e::ShippedLevelFolder() / "level_01.json");
    return nlohmann::json::parse(in);
}

TEST_F(E2eTest, ABrokenLevelFolderIsRefusedWithWhatIsWrongAndNothingIsPlayed) {
    const std::vector<BrokenFolder> cases = {
        {"a value out of range",
         [](const std::filesystem::path& folder) {
             nlohmann::json level = ShippedLevelOne();
             // The new object goes at the end, so its index equals the shipped object count: with
             // 12 shipped objects the message must name objects[12].topping.
             level["objects"].push_back({{"kind", "gate_topping"}, {"position", {0, 0, 50}}, {"topping", 9}});
             std::ofstream(folder / "level_02.json") << level.dump(2);
         },
         {"level_02.json", "objects[" + std::to_string(ShippedLevelOne()["objects"].size()) + "].topping"}},
        {"not JSON at all",
         [](const std::filesystem::path& folder) { std::ofstream(folder / "level_02.json") << "{\"format\": 1,"; },
         {"level_02.json", "not valid JSON"}},
        {"a gap in the numbers",
         [](const std::filesystem::path& folder) {
             // Levels 1 and 3 are present without a 2; the content is valid, so only the numbering
             // can be at fault.
             std::filesystem::copy_file(folder / "level_01.json", folder / "level_03.json");
         },
         {"level_03.json"}},
    };
    const std::filesystem::path script = WriteFile("start.txt", e2e::StartLines(1.0, {}));
    for (const BrokenFolder& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path levels = folder_ / "levels";
        // Starting from an empty folder keeps one case's level_02.json from filling the gap that
        // the last case depends on.
        std::filesystem::remove_all(levels);
        std::filesystem::create_directories(levels);
        std::filesystem::copy_file(e2e::ShippedLevelFolder() / "level_01.json", levels / "level_01.json");
        // Must follow the copy above, because the gap case duplicates level_01.json from this
        // folder.
        c.spoil(levels);

        // Only one level is asked for and level 1 is good, so a refusal shows that the whole
        // folder is checked before play begins.
        const app_test::Run r = Play(script, 1, {"--level-dir", levels.string()});
        EXPECT_EQ(r.exitCode, app::kExitFailure);
        EXPECT_TRUE(r.out.empty()) << "no level was played: " << r.out;
        EXPECT_NE(r.err.find("level files refused"), std::string::npos) << r.err;
        for (const std::string& name : c.named) EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dataDir() / engine::PreferenceStore::kFileName))
            << "stopped before the game opened its store";
        EXPECT_FALSE(std::filesystem::exists(dataDir() / services::LocalAnalyticsSink::kFileName));
    }
}

TEST_F(E2eTest, AMissingLevelFolderIsNamed) {
    const app_test::Run r = Play(WriteFile("start.txt", e2e::StartLines(1.0, {})), 1,
                                 {"--level-dir", (folder_ / "no-levels-here").string()});
    EXPECT_EQ(r.exitCode, app::kExitFailure);
    EXPECT_NE(r.err.find("no-levels-here"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

}  // namespace
