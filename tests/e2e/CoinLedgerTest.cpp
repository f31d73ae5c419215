#include "app/ExitCodes.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/RoutePlanner.h"

namespace {

using e2e::E2eTest;
using e2e::Having;
using e2e::ScriptLine;
using services::Record;

// A fresh install's balance.
constexpr int kFirstCoins = 100;

class CoinLedgerTest : public E2eTest {
protected:
    // The ledger lines of the analytics log, in order.
    std::vector<Record> Ledger() const {
        const services::JsonLinesContents log = AnalyticsLog();
        EXPECT_FALSE(log.error) << *log.error;
        EXPECT_TRUE(log.damaged.empty());
        return log.OfType("coins");
    }

    int StoredCoins() const { return std::stoi(Prefs({"get", "Coins"}).out); }

    // Each line's balance is the one before plus its change, from a fresh install's coins, and the
    // last is what the store holds.
    void ExpectTheLedgerAddsUp(const std::vector<Record>& ledger) const {
        std::int64_t balance = kFirstCoins;
        for (const Record& line : ledger) {
            balance += line.at("change").get<std::int64_t>();
            EXPECT_EQ(line.at("balance").get<std::int64_t>(), balance) << line.dump();
        }
        EXPECT_EQ(balance, StoredCoins());
    }
};

struct LedgerCase {
    const char* name;
    int level;           // the stored level the run starts on
    std::string script;  // the replay
    const char* reason;  // of the one line the script leaves
    int change;
};

// The boosts are on the level menu from level 4 on and the speed boost costs 40 at first; the
// first daily prize is 50 and is ready at once on a fresh install, claimable once its box opened.
const LedgerCase kLedgerCases[] = {
    {"boost", 4, ScriptLine(0.5, "press ui_IncreaseSpeed") + ScriptLine(1.0, "quit"), "boost", -40},
    {"daily", 1,
     ScriptLine(0.5, "press button_DailyReward") + ScriptLine(2.0, "press button_ClaimDaily") +
         ScriptLine(6.0, "quit"),
     "daily", 50},
};

class OneChangeTest : public CoinLedgerTest, public ::testing::WithParamInterface<LedgerCase> {};

TEST_P(OneChangeTest, LeavesOneLedgerLineWithItsChangeReasonAndBalance) {
    const LedgerCase& c = GetParam();
    ASSERT_EQ(Prefs({"set", "Level", std::to_string(c.level)}).exitCode, app::kExitOk);
    const app_test::Run r = PlayScript(WriteFile("script.txt", c.script));
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;

    const std::vector<Record> ledger = Ledger();
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0]["reason"], c.reason);
    EXPECT_EQ(ledger[0]["change"], c.change);
    EXPECT_EQ(ledger[0]["balance"], kFirstCoins + c.change);
    ExpectTheLedgerAddsUp(ledger);
}

INSTANTIATE_TEST_SUITE_P(BoostAndDaily, OneChangeTest, ::testing::ValuesIn(kLedgerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinLedgerTest, AWonLevelLeavesOneWinLineOfItsCash) {
    std::string why;
    const std::optional<e2e::ReplayPlan> plan = e2e::PlanReplay(ShippedLevels().levels.at(0), why);
    ASSERT_TRUE(plan) << why;
    const app_test::Run r = Play(WriteFile("level1.txt", plan->script), 1);
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;
    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    ASSERT_EQ(lines[0]["result"], "won") << lines[0].dump();

    const std::vector<Record> ledger = Ledger();
    const std::vector<Record> wins = Having(ledger, "reason", "win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0]["change"], lines[0]["cash"]);
    EXPECT_EQ(wins[0]["balance"], lines[0]["coins"]) << "the win is the last change of the level";
    ExpectTheLedgerAddsUp(ledger);
}

TEST_F(CoinLedgerTest, TheLedgerAddsUpToTheBalanceOverAnAutopilotRun) {
    e2e::ResetGameStatics();  // a process of its own
    const app_test::Run r = app_test::RunApp(
        {"--headless", "--autoplay", "--levels", "6", "--seed", "5", "--fixed-dt", "0.02", "--data-dir",
         dataDir().string()});
    ASSERT_EQ(r.exitCode, app::kExitOk) << r.err;
    const std::vector<nlohmann::json> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;

    const std::vector<Record> ledger = Ledger();
    int won = 0;
    for (const nlohmann::json& line : lines) won += line["result"] == "won";
    EXPECT_EQ(Having(ledger, "reason", "win").size(), std::size_t(won)) << r.out;
    ExpectTheLedgerAddsUp(ledger);
    EXPECT_EQ(StoredCoins(), lines.back()["coins"]);
}

}  // namespace
