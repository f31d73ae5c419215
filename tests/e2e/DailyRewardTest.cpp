#include <regex>

#include "app/ExitCodes.h"
#include "tests/e2e/E2eSupport.h"

namespace {

using e2e::E2eTest;
using e2e::Having;
using e2e::MissedPress;
using e2e::ScriptLine;

// The calendar's prize of the first day, in coins.
constexpr int kFirstPrize = 50;

// On a fresh install the first prize is ready at once. The panel's box opens when the panel is
// shown (0.2 s, five coins 0.1 s apart, 0.4 s more) and only then offers the claim; the claimed
// coins fly to the counter and are paid about 2.6 s after the claim, and the panel closes itself
// half a second later. Opened again the same day, the box stays shut.
TEST_F(E2eTest, TheFirstDailyPrizeIsClaimedOnceAndPaidAfterTheCoinsFly) {
    const std::string script = ScriptLine(0.5, "press button_DailyReward") +  // line 1
                               ScriptLine(0.6, "press button_ClaimDaily") +   // 2: the box is still opening
                               ScriptLine(2.0, "press button_ClaimDaily") +   // 3
                               ScriptLine(3.0, "press button_DailyReward") +  // 4: the coins are still flying
                               ScriptLine(6.0, "press button_DailyReward") +  // 5: the panel has closed itself
                               ScriptLine(8.0, "press button_ClaimDaily") +   // 6: nothing more today
                               ScriptLine(8.1, "press button_CloseDaily") +   // 7
                               ScriptLine(8.5, "quit");
    const app_test::Run r = PlayScript(WriteFile("daily.txt", script));
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;

    EXPECT_FALSE(engine::Debug::Contains(MissedPress("button_DailyReward", 1)));
    EXPECT_TRUE(engine::Debug::Contains(MissedPress("button_ClaimDaily", 2))) << "no claim before the box is open";
    EXPECT_FALSE(engine::Debug::Contains(MissedPress("button_ClaimDaily", 3))) << "the claim after it opened";
    EXPECT_TRUE(engine::Debug::Contains(MissedPress("button_DailyReward", 4))) << "the panel is still up";
    EXPECT_FALSE(engine::Debug::Contains(MissedPress("button_DailyReward", 5))) << "the menu's button is back";
    EXPECT_TRUE(engine::Debug::Contains(MissedPress("button_ClaimDaily", 6))) << "one prize a day";
    EXPECT_FALSE(engine::Debug::Contains(MissedPress("button_CloseDaily", 7))) << "a waiting panel can be closed";

    EXPECT_EQ(Prefs({"get", "Coins"}).out, std::to_string(100 + kFirstPrize) + "\n");
    EXPECT_EQ(Prefs({"get", "RewardDay"}).out, "1\n");
    EXPECT_EQ(Prefs({"get", "LastReward"}).out, "1\n");
    const app_test::Run claimedAt = Prefs({"get", "LastRewardTime"});
    ASSERT_EQ(claimedAt.exitCode, app::kExitOk);
    // The round-trip date-time format: date, time to the ten-millionth, then the offset.
    EXPECT_TRUE(std::regex_search(claimedAt.out, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7})")))
        << claimedAt.out;

    const services::JsonLinesContents log = AnalyticsLog();
    ASSERT_FALSE(log.error) << *log.error;
    EXPECT_EQ(Having(log.OfType("design"), "path", "Daily_Prize: Claimed: Prize").size(), 1u);
    const auto logged = Having(log.OfType("event"), "name", "Daily_Prize");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["params"], nlohmann::ordered_json({{"Claimed", "Prize"}}));
}

}  // namespace
