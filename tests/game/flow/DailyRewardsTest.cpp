/*
 * Follows a daily prize from the stored claim to the coins in the player's balance. Tests first
 * write the preferences, then call Open, which builds the scene and runs a frame in which the
 * calendar reads them and picks the day that is due. The panel shows that day, and a claim writes
 * the new day and time back before the coins fly to the counter. Anything stored after Open comes
 * too late for that first reading. The device clock is fixed, while the calendar's own time moves
 * on with the frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>

#include "engine/graphics/Animator.h"
#include "engine/graphics/AnimatorController.h"
#include "engine/ui/Button.h"
#include "tests/support/RecordingAdFacade.h"
#include "game/core/DeviceClock.h"
#include "game/core/RoundTripTime.h"
#include "game/flow/DailyRewardUI.h"
#include "game/flow/DailyRewards.h"
#include "game/flow/DailyRewardsInterface.h"
#include "tests/game/flow/FlowRig.h"

namespace flow_test {
namespace {

using namespace std::chrono;
using Game::AdFacade;
using Game::DailyRewards;
using Game::DailyRewardsInterface;
using Game::DailyRewardUI;
using Game::DateTime;
using Game::DeviceClock;
using testing_support::RecordingAdFacade;
using Game::RoundTripTime;

// Day n pays the entry at n - 1, so day 1 pays 50, day 3 pays 100 and day 8, the last, pays 500.
// The expected amounts below come from this table.
constexpr int kPrizes[] = {50, 75, 100, 150, 200, 300, 400, 500};

// The calendar and its panel, as plain objects, in a loaded gameplay scene; the device clock
// stands still at a known time unless a test moves it.
class DailyRig : public FlowRig {
protected:
    const DateTime clock = *RoundTripTime::Parse("2026-12-23T04:05:06.0000000Z");

    // The clock is fixed in the constructor, before any test body runs, so the ages given to
    // StoreClaim and the calendar's start are measured from the same moment.
    DailyRig() { DeviceClock::SetFixed(clock); }

    // A claim `ago` before the device clock, of day `day`.
    void StoreClaim(int day, Game::Ticks ago) {
        // This sets only the last claimed day and its time. The panel's own day counter,
        // RewardDay, is a separate preference that tests set themselves when they need it.
        prefs::LastReward.Set(day);
        PlayerPrefs::SetString(prefs::LastRewardTime, RoundTripTime::Format(clock - ago));
    }

    // Loads the scene, adds the panel and runs one frame so the calendar has started and the
    // panel has made its first time check.
    void Open() {
        LoadGameplay();
        GameObject& holder = world.CreateGameObject("DailyRewardHolder");
        calendar = &holder.AddComponent<DailyRewards>();
        // The prizes are filled in before the first frame, because the calendar starts in that
        // frame and needs its list by then.
        for (int coins : kPrizes) calendar->rewards.push_back({"coins", coins, "icon_coin"});
        panel = &holder.AddComponent<DailyRewardsInterface>();
        panel->dailyRewards = calendar;
        panel->canvas = holder;
        GameObject& box = Child(holder, "rewardContainer");
        auto controller = std::make_shared<AnimatorController>("GiftBox");
        // The controller needs just the BoxOpen flag. The tests read the flag itself, so no open
        // state or transition is required.
        controller->AddBool("BoxOpen");
        controller->AddState("Closed", 1.0f, true);
        box.AddComponent<Animator>(controller);
        panel->rewardContainer = box;
        panel->cashImage = Template("Coin", [](GameObject&) {});
        panel->coinSystem = gm().ui_coin->transform();
        panel->collectImage = Child(holder, "collectImage");
        GameObject& rewardText = Child(holder, "RewardText");
        // Amount looks this child up by name, so the name must stay the same in both places.
        Child(rewardText, "Amount").AddComponent<Text>();
        panel->RewardText = rewardText;
        panel->textTimeDue = Child(holder, "textTimeDue").AddComponent<Text>();
        panel->timeText = Child(holder, "timeText").AddComponent<Text>();
        panel->rewardAvailable = Child(holder, "rewardAvailable");
        panel->rewardParticle = Child(holder, "rewardParticle");
        panel->claimParticle = Child(holder, "claimParticle");
        GameObject& group = Child(holder, "dailyRewardsGroup");
        // A single cell is enough, since the panel writes the current day and its prize into it.
        cell = &Child(group, "Day").AddComponent<DailyRewardUI>();
        cell->textReward = cell->gameObject().AddComponent<Text>();
        panel->dailyRewardsGroup = group;
        panel->buttonClaim = Child(holder, "button_ClaimDaily").AddComponent<Button>();
        panel->buttonDoubleClaim = Child(holder, "button_DoubleClaim").AddComponent<Button>();
        panel->buttonGetNow = Child(holder, "button_GetNow").AddComponent<Button>();
        panel->buttonClose = Child(holder, "button_CloseDaily").AddComponent<Button>();
        world.Frame(kFrame);
    }

    GameObject& Child(GameObject& parent, const std::string& name) {
        return world.CreateGameObject(name, &parent.transform());
    }
    // The cast is unchecked and holds only while a RecordingAdFacade is the current facade.
    RecordingAdFacade& ads() { return static_cast<RecordingAdFacade&>(AdFacade::Current()); }
    int Coins() const { return prefs::Coins.Get(); }
    std::string Amount() const { return panel->RewardText->transform().Find("Amount")->GetComponent<Text>()->text; }
    bool BoxOpen() const { return panel->rewardContainer->GetComponent<Animator>()->GetBool("BoxOpen"); }
    std::string StoredTime() const { return PlayerPrefs::GetString(prefs::LastRewardTime, ""); }
    // Opens the box and waits until the claim buttons are up.
    void OpenBox() {
        panel->StartOpeningReward();
        StepFor(1.2f);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test runs
        // on and may report further failures.
        ASSERT_TRUE(Shown(panel->buttonClaim->gameObject()));
    }

    DailyRewards* calendar = nullptr;
    DailyRewardsInterface* panel = nullptr;
    DailyRewardUI* cell = nullptr;
};

// With nothing stored, day 1 is due at once. The close and get-now buttons stay hidden while a
// prize is ready, and the claim button waits until the box has been opened.
TEST_F(DailyRig, FreshInstallIsReadyAtOnce) {
    Open();
    EXPECT_EQ(calendar->availableReward, 1);
    EXPECT_TRUE(panel->readyToClaim);
    EXPECT_EQ(panel->textTimeDue->text, "You can claim your reward!");
    EXPECT_EQ(panel->timeText->text, "Daily Reward");
    EXPECT_TRUE(Shown(panel->rewardAvailable));
    EXPECT_TRUE(Shown(panel->rewardParticle));
    EXPECT_FALSE(Shown(panel->buttonClose->gameObject()));
    EXPECT_FALSE(Shown(panel->buttonGetNow->gameObject()));
    EXPECT_FALSE(Shown(panel->buttonClaim->gameObject()));
    EXPECT_EQ(cell->day, 1);
    EXPECT_EQ(cell->textReward->text, "50");
}

TEST_F(DailyRig, FirstClaimStoresTheDayAndStartsTheCountdown) {
    Open();
    OpenBox();
    EXPECT_TRUE(BoxOpen());
    EXPECT_EQ(Amount(), "50");
    EXPECT_EQ(panel->cashParticles.size(), 5u);
    EXPECT_FALSE(Shown(panel->rewardContainer));

    panel->buttonClaim->Press();
    EXPECT_EQ(prefs::RewardDay.Get(), 1);
    EXPECT_EQ(prefs::LastReward.Get(), 1);
    // The stored time is the calendar's own time and not the fixed device time, from which it has
    // moved on by the frames run so far.
    EXPECT_EQ(RoundTripTime::Parse(StoredTime()), calendar->now);
    EXPECT_EQ(DesignEvents("Daily_Prize: Claimed: Prize").size(), 1u);
    EXPECT_EQ(LoggedEvents("Daily_Prize").size(), 1u);
    EXPECT_FALSE(panel->readyToClaim);

    world.Frame(kFrame);
    // The full wait is 24 hours. One frame has passed since the claim and fractions of a second
    // are cut off, hence 23:59:59.
    EXPECT_EQ(panel->textTimeDue->text, "Come back in 23:59:59 for your next reward");
    EXPECT_EQ(panel->timeText->text, panel->textTimeDue->text);
    EXPECT_FALSE(Shown(panel->rewardAvailable));

    // The panel is shown first so that the last check can prove that the end of the payout closes
    // it.
    gm().ShowDailyRewardPanel();
    StepFor(4.5f);
    // The balance starts at 100 and the first prize adds 50.
    EXPECT_EQ(Coins(), 150);
    EXPECT_TRUE(panel->cashParticles.empty());
    EXPECT_FALSE(Shown(gm().ui_dailyRewardPanel));
}

// The run ends while the prize's coins are flying: the claimed day and its prize were stored as
// one, and the next start pays the prize once.
TEST_F(DailyRig, APrizeCutShortByTheEndOfTheRunIsPaidAtTheNextStart) {
    Open();
    OpenBox();
    panel->buttonClaim->Press();
    // One second is too short for the coins to arrive: the claim is stored and the 50 is noted as
    // owed, but the balance is still 100.
    StepFor(1.0f);
    EXPECT_EQ(prefs::LastReward.Get(), 1);
    EXPECT_EQ(prefs::OwedCoins.Get(), 50);
    EXPECT_EQ(Coins(), 100);

    // Loading the scene again plays the part of the next start. The debt is paid during loading,
    // and the 4 seconds after it give a second payment time to show up.
    LoadGameplay();
    EXPECT_EQ(Coins(), 150);
    StepFor(4.0f);
    EXPECT_EQ(Coins(), 150) << "paid once";
    // Removing the key, and not just the amount, shows that the debt is settled and cannot be paid
    // at a later start.
    EXPECT_FALSE(PlayerPrefs::HasKey(prefs::OwedCoins.key));
}

TEST_F(DailyRig, StoredCalendarNumbersAreReadWithinTheirRange) {
    // The largest int would overflow if it were turned into ticks or raised by one for the next
    // day, so each stored number has to be limited when it is read.
    PlayerPrefs::SetInt(prefs::DebugTime.key, INT_MAX);
    prefs::RewardDay.Set(INT_MAX);
    StoreClaim(INT_MAX, hours{25});
    Open();
    // The stored hours are capped at 24 * 366 * 100 = 878400, one hundred leap years.
    EXPECT_EQ(calendar->debugTime, duration_cast<Game::Ticks>(hours{24 * 366 * 100}));
    EXPECT_LE(panel->rewardDay, DailyRewardsInterface::kMaxRewardDay);
    EXPECT_GE(panel->rewardDay, 0);
    EXPECT_GT(calendar->availableReward, 0);
}

struct Gap {
    int hoursAgo;
    int lastReward;          // stored before
    int availableReward;     // after the calendar starts
    int lastRewardAfter;
    bool ready;
};

TEST_F(DailyRig, TheGapSinceTheLastClaimDecidesTheNextDay) {
    // The cases at 47 and 49 hours stand on either side of the two-day limit: day 4 follows day 3
    // before it, and the calendar restarts at day 1 after it. At 10 hours nothing is due. The last
    // case restarts although the gap is fine, because day 8 has no successor.
    for (Gap g : {Gap{10, 3, 0, 3, false}, Gap{30, 3, 4, 3, true}, Gap{47, 3, 4, 3, true}, Gap{49, 3, 1, 0, true},
                  Gap{30, 8, 1, 0, true}}) {
        SCOPED_TRACE(std::to_string(g.hoursAgo) + " h after day " + std::to_string(g.lastReward));
        StoreClaim(g.lastReward, hours{g.hoursAgo});
        Open();
        EXPECT_EQ(calendar->availableReward, g.availableReward);
        EXPECT_EQ(calendar->lastReward, g.lastRewardAfter);
        EXPECT_EQ(panel->readyToClaim, g.ready);
        // The holder carries both calendar and panel. It is destroyed, and a frame is run, so that
        // the old pair does not keep working beside the one the next case opens.
        world.Destroy(panel->gameObject());
        world.Frame(kFrame);
    }
}

TEST_F(DailyRig, APrizeLeftForAFurtherDayRestartsTheCalendar) {
    prefs::RewardDay.Set(3);
    // At 49 hours the claim is just too old, so the panel's counter of 3 must drop to 0 together
    // with the calendar. Otherwise the panel would offer a later prize than the calendar pays.
    StoreClaim(3, hours{49});
    Open();
    world.Frame(kFrame);
    EXPECT_EQ(DailyRewardsInterface::rewardDay, 0);
    OpenBox();
    EXPECT_EQ(Amount(), "50");
    panel->Claim();
    EXPECT_EQ(prefs::RewardDay.Get(), 1);
    EXPECT_EQ(prefs::LastReward.Get(), 1);
}

TEST_F(DailyRig, TheCountdownShowsHoursMinutesAndSeconds) {
    StoreClaim(1, minutes{61});
    Open();
    // A claim 61 minutes old leaves 22:59:00 of the 24 hours, and the frame run by Open takes the
    // display just below that.
    EXPECT_EQ(panel->textTimeDue->text, "Come back in 22:58:59 for your next reward");
    EXPECT_TRUE(Shown(panel->buttonClose->gameObject()));
    EXPECT_FALSE(panel->readyToClaim);
}

// The calendar keeps the device clock's pace however many physics steps a frame runs.
TEST_F(DailyRig, TheCalendarKeepsPaceAtAnyFrameRate) {
    StoreClaim(1, minutes{61});
    Open();
    for (float frame : {1.0f / 60, 1.0f / 30, 0.1f}) {
        SCOPED_TRACE(frame);
        const DateTime before = calendar->now;
        // Ten seconds make 600, 300 or 100 frames. Rounding is needed because the float division
        // can land just below the whole number, and truncating it would drop a frame.
        for (int i = 0; i < int(std::lround(10 / frame)); ++i) world.Frame(frame);
        EXPECT_NEAR(duration<double>(calendar->now - before).count(), 10.0, 0.05);
    }
}

// Day 2 was claimed 25 hours ago, so day 3 is due with its prize of 100. Doubled, it takes the
// balance from 100 to 300.
TEST_F(DailyRig, ADoubleClaimPaysTwiceThePrize) {
    prefs::RewardDay.Set(2);
    StoreClaim(2, hours{25});
    Open();
    EXPECT_EQ(cell->textReward->text, "100");
    OpenBox();
    EXPECT_EQ(Amount(), "100");

    panel->buttonDoubleClaim->Press();
    // The claim goes through only once the ad reports its reward. Pressing the button alone stores
    // nothing, as the next test shows.
    ASSERT_TRUE(ads().PayReward());
    EXPECT_FALSE(Shown(panel->buttonClaim->gameObject()));
    EXPECT_EQ(prefs::RewardDay.Get(), 3);
    EXPECT_EQ(DesignEvents("Daily_Prize: Claimed: Double_Prize").size(), 1u);
    // The ordinary claim event is expected beside the double one, so a count of plain claims
    // includes the doubled ones.
    EXPECT_EQ(DesignEvents("Daily_Prize: Claimed: Prize").size(), 1u);
    StepFor(0.6f);
    EXPECT_EQ(Amount(), "200");
    EXPECT_TRUE(Shown(panel->RewardText));
    StepFor(4.0f);
    EXPECT_EQ(Coins(), 300);
}

TEST_F(DailyRig, AnUnpaidDoubleClaimLeavesThePanelAsItWas) {
    Open();
    OpenBox();
    panel->buttonDoubleClaim->Press();
    ASSERT_TRUE(ads().CloseWithoutReward());
    // Five seconds is longer than a paid claim needs for its coins, so a late payment would be
    // seen here.
    StepFor(5.0f);
    EXPECT_TRUE(Shown(panel->buttonClaim->gameObject()));
    EXPECT_TRUE(Shown(panel->buttonDoubleClaim->gameObject()));
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(prefs::LastReward.Get(), 0);
}

TEST_F(DailyRig, GetNowMakesTheNextPrizeDueAndReopensTheBox) {
    prefs::RewardDay.Set(1);
    StoreClaim(1, hours{1});
    Open();
    // Opening the box before the prize is due leaves it shut and offers the get-now button
    // instead.
    panel->StartOpeningReward();
    EXPECT_TRUE(Shown(panel->buttonGetNow->gameObject()));
    EXPECT_FALSE(BoxOpen());

    panel->buttonGetNow->Press();
    ASSERT_TRUE(ads().PayReward());
    // The prize is made due by shifting the calendar's time a full day ahead. After the claim the
    // same shift is found in the preferences as 24, counted in hours.
    EXPECT_EQ(calendar->debugTime, hours{24});
    // The panel becomes ready first and the box opens on its own later, between 0.9 and 1.1
    // seconds after the reward.
    StepFor(0.9f);
    EXPECT_TRUE(panel->readyToClaim);
    EXPECT_FALSE(BoxOpen());
    StepFor(0.2f);
    EXPECT_TRUE(BoxOpen());
    StepFor(1.0f);
    EXPECT_EQ(Amount(), "75");

    panel->Claim();
    EXPECT_EQ(prefs::DebugTime.Get(), 24);
    EXPECT_EQ(prefs::LastReward.Get(), 2);
}

TEST_F(DailyRig, TheDayCellStopsAtTheEighthPrize) {
    prefs::RewardDay.Set(9);
    StoreClaim(8, hours{30});
    Open();
    // rewardDay counts from 0, so 7 stands for the eighth cell. The stored 9 lies past the end and
    // is brought back to 8 on opening, and another claim must not raise it again.
    EXPECT_EQ(DailyRewardsInterface::rewardDay, 7);
    EXPECT_EQ(prefs::RewardDay.Get(), 8);
    EXPECT_EQ(cell->day, 8);
    EXPECT_EQ(cell->textReward->text, "500");
    OpenBox();
    panel->Claim();
    EXPECT_EQ(DailyRewardsInterface::rewardDay, 8);
    EXPECT_EQ(prefs::RewardDay.Get(), 8);
}

TEST_F(DailyRig, ADamagedStoredTimeCountsAsNoClaim) {
    prefs::LastReward.Set(4);
    // The text is a date but not in the round-trip format, so it cannot be parsed. The stored day
    // 4 is then ignored as well, and day 1 is offered.
    PlayerPrefs::SetString(prefs::LastRewardTime, "23/12/2026 04:05");
    Open();
    EXPECT_TRUE(Debug::Contains("\"LastRewardTime\""));
    EXPECT_EQ(calendar->availableReward, 1);
    EXPECT_TRUE(panel->readyToClaim);
    OpenBox();
    panel->Claim();
    // The claim replaces the damaged text with a readable time, so the calendar recovers by
    // itself.
    EXPECT_TRUE(RoundTripTime::Parse(StoredTime()).has_value());
}

TEST_F(DailyRig, AStoredDayBeyondTheCalendarOpensTheFirstPrize) {
    // Day 40 was claimed within the allowed gap, so day 41 would follow. The calendar has eight
    // days, so the missing one is logged and the first prize is shown.
    StoreClaim(40, hours{30});
    Open();
    OpenBox();
    EXPECT_EQ(Amount(), "50");
    EXPECT_TRUE(Debug::Contains("no day 41"));
}

TEST_F(DailyRig, AClockThatFellBehindTheDeviceResetsTheCalendar) {
    prefs::RewardDay.Set(5);
    Open();
    OpenBox();
    // Only the device clock jumps. The calendar's time is now three hours behind it, and the claim
    // notices the difference.
    DeviceClock::Advance(hours{3});
    panel->Claim();
    EXPECT_EQ(DailyRewardsInterface::rewardDay, 0);
    // Instead of recording a claim, the calendar wipes the stored time and day and goes back to
    // offering day 1.
    EXPECT_EQ(StoredTime(), "");
    EXPECT_EQ(prefs::LastReward.Get(), 0);
    EXPECT_EQ(calendar->availableReward, 1);
}

TEST_F(DailyRig, CloseHidesThePanel) {
    Open();
    gm().ShowDailyRewardPanel();
    // On a fresh install the prize is ready and the close button is hidden, so it is switched on
    // by hand before it is pressed.
    panel->buttonClose->gameObject().SetActive(true);
    panel->buttonClose->Press();
    EXPECT_FALSE(Shown(gm().ui_dailyRewardPanel));
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(Shown(gm().button_dailyReward));
}

}  // namespace
}  // namespace flow_test
