#include "app/ExitCodes.h"
#include "content/LevelFolder.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/RoutePlanner.h"

namespace {

using e2e::E2eTest;

TEST_F(E2eTest, EveryShippedLevelHasAPlannedRoute) {
    const Game::LevelLibrary& library = ShippedLevels();
    ASSERT_FALSE(library.levels.empty());
    for (const auto* list : {&library.levels, &library.bonusLevels})
        for (const Game::LevelLayout& layout : *list) {
            std::string why;
            EXPECT_TRUE(e2e::PlanReplay(layout, why)) << why;
        }
}

// The regular levels shipped, by number; a folder that does not list is the test above's to report.
std::vector<int> ShippedLevelNumbers() {
    std::vector<int> numbers;
    try {
        const auto files = Game::ListLevelFiles(e2e::ShippedLevelFolder());
        for (std::size_t i = 0; i < files.levels.size(); ++i) numbers.push_back(int(i) + 1);
    } catch (const Game::LevelFileError&) {
    }
    return numbers;
}

class EveryLevelTest : public E2eTest, public ::testing::WithParamInterface<int> {};

// Each regular level once, chosen through the stored "Level" as a returning player would have it,
// in a data folder of its own so it inherits no other level's coins or boosts.
TEST_P(EveryLevelTest, IsWonByItsPlannedRun) {
    const int level = GetParam();
    const Game::LevelLayout& layout = ShippedLevels().levels.at(std::size_t(level) - 1);
    std::string why;
    const std::optional<e2e::ReplayPlan> plan = e2e::PlanReplay(layout, why);
    ASSERT_TRUE(plan) << why;
    ASSERT_EQ(Prefs({"set", "Level", std::to_string(level)}).exitCode, app::kExitOk);

    const app_test::Run r = Play(WriteFile("plan.txt", plan->script), 1);
    EXPECT_EQ(r.exitCode, app::kExitOk) << r.err;
    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out << r.err;
    EXPECT_EQ(lines[0]["level"], level);
    EXPECT_EQ(lines[0]["result"], "won") << lines[0].dump() << "\nscript:\n" << plan->script;
}

// The bonus levels, by number.
std::vector<int> ShippedBonusNumbers() {
    std::vector<int> numbers;
    try {
        const auto files = Game::ListLevelFiles(e2e::ShippedLevelFolder());
        for (std::size_t i = 0; i < files.bonusLevels.size(); ++i) numbers.push_back(int(i) + 1);
    } catch (const Game::LevelFileError&) {
    }
    return numbers;
}

class EveryBonusLevelTest : public E2eTest, public ::testing::WithParamInterface<int> {};

// A bonus level is reached only through the bonus offer, so its file is played here as the first
// regular level of a folder of its own: the track, the finish and the pay are the same either way.
TEST_P(EveryBonusLevelTest, IsWonByItsPlannedRun) {
    const int bonus = GetParam();
    const Game::LevelLayout& layout = ShippedLevels().bonusLevels.at(std::size_t(bonus) - 1);
    std::string why;
    const std::optional<e2e::ReplayPlan> plan = e2e::PlanReplay(layout, why);
    ASSERT_TRUE(plan) << why;
    const std::filesystem::path levels = folder_ / "levels";
    std::filesystem::create_directories(levels);
    std::filesystem::copy_file(e2e::ShippedLevelFolder() / layout.file, levels / "level_01.json");

    const app_test::Run r = Play(WriteFile("plan.txt", plan->script), 1, {"--level-dir", levels.string()});
    EXPECT_EQ(r.exitCode, app::kExitOk) << r.err;
    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out << r.err;
    EXPECT_EQ(lines[0]["result"], "won") << lines[0].dump() << "\nscript:\n" << plan->script;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryBonusLevelTest, ::testing::ValuesIn(ShippedBonusNumbers()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "bonus_" + std::string(info.param < 10 ? "0" : "") + std::to_string(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevelTest, ::testing::ValuesIn(ShippedLevelNumbers()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "level_" + std::string(info.param < 10 ? "0" : "") + std::to_string(info.param);
                         });

}  // namespace
