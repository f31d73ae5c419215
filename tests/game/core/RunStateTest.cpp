// A world owns the state of the run it holds; the game's own statics have one reset.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdFacade.h"
#include "game/ads/MaxAdsManager.h"
#include "game/chain/ObjectPool.h"
#include "game/chain/SnakeController.h"
#include "game/core/Analytics.h"
#include "game/core/DeviceClock.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatics.h"
#include "game/core/SaveDataProgress.h"
#include "game/flow/DailyRewardsInterface.h"
#include "game/flow/LevelReport.h"
#include "game/flow/SoundManager.h"
#include "services/FakeAnalyticsSink.h"
#include "tests/support/RecordingAdFacade.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::World;
using namespace Game;

// What one world leaves behind that must not reach the next. Each case changes the piece in a
// first world, and checks in a second world (made after the first is gone) that it starts afresh.
struct RunStateCase {
    // Names the case in the failure trace, since all the cases run inside one test.
    std::string piece;
    // Runs while the first world is alive and gives the piece a value that differs from a fresh
    // start.
    std::function<void()> change;
    // Runs in the second world and holds the expectations itself, so a case may also act on the
    // piece to see whether anything old answers.
    std::function<void()> expectFresh;
};

// Outlive both worlds, as the program's own store, sink and networks do.
struct Outside {
    // Declared before the store because members are built in order and the store needs the
    // folder's path. On the way out the store goes first.
    testing_support::TempFolder folder;
    engine::PreferenceStore store{folder.path()};
    services::FakeAnalyticsSink sink;
    testing_support::RecordingAdFacade network;
    int reports = 0;
};

// The lambdas keep a reference to o, so it must outlive the returned list.
std::vector<RunStateCase> Cases(Outside& o) {
    return {
        {"the current preference store", [&o] { engine::PreferenceStore::SetCurrent(&o.store); },
         [] { EXPECT_FALSE(engine::PreferenceStore::HasCurrent()); }},
        {"the analytics sink",
         [&o] { Analytics::SetSink(&o.sink); },
         [&o] {
             EXPECT_EQ(Analytics::Sink(), nullptr);
             // Sends an event with no sink set. The old sink is still alive in Outside, so a
             // leftover link would show up as a record.
             Analytics::DesignEvent("Fresh");
             EXPECT_TRUE(o.sink.records().empty());
         }},
        {"the level report's listener",
         [&o] {
             LevelReport::SetListener([&o](const LevelResult&) { ++o.reports; });
             LevelReport::RunStarted(4);
         },
         [&o] {
             // Starts a level here so that a missing level cannot be the reason for the silence.
             // Only the dropped listener can keep the count at 0.
             LevelReport::RunStarted(5);
             LevelReport::Failed(1, 1, 1);
             EXPECT_EQ(o.reports, 0);
         }},
        {"the level being played",
         [] { LevelReport::RunStarted(4); },
         [&o] {
             // Nothing was started in this world, so neither screen has a level to report.
             LevelReport::SetListener([&o](const LevelResult&) { ++o.reports; });
             // The reverse of the case before: a listener is set but no level was started, so the
             // failed and the won path must both stay silent.
             LevelReport::Failed(1, 1, 1);
             LevelReport::WinOpened(10, 3);
             LevelReport::WinLeft(100);
             EXPECT_EQ(o.reports, 0);
         }},
        {"the installed ad facade", [&o] { AdFacade::Install(&o.network); },
         [&o] {
             // Makes a real request through the current facade, so the count below proves where
             // the call went and not just which address is installed.
             AdFacade::Current().ShowInterstitialAd();
             EXPECT_NE(&AdFacade::Current(), &o.network);
             EXPECT_EQ(o.network.requests().interstitials, 0);
         }},
        {"the ad manager and its waiting reward",
         [] {
             // The reward is left waiting when the first world ends. If its callback survived, it
             // would fail the test by itself.
             AdFacade::Current().ShowRewardedAds([] { ADD_FAILURE() << "a reward ran in a later world"; });
             AdFacade::Current().ShowBannerAd();
         },
         [] {
             // This must come before the call to Current, which creates the manager on demand and
             // would make the search succeed.
             EXPECT_EQ(World::Current().FindObjectOfType<MaxAdsManager>(), nullptr);
             AdFacade& fresh = AdFacade::Current();
             EXPECT_EQ(&fresh, World::Current().FindObjectOfType<MaxAdsManager>());
             // Gives a leftover reward a full second of world time in which to run.
             World::Current().Step(1.0f);
         }},
        {"the fixed device clock", [] { DeviceClock::SetFixed(DateTime{}); },
         [] { EXPECT_GT(DeviceClock::Now(), DateTime{} + std::chrono::hours{24 * 365 * 50}); }},
    };
}

TEST(RunStateTest, AFreshWorldStartsWithFreshRunState) {
    Outside outside;
    for (const RunStateCase& c : Cases(outside)) {
        SCOPED_TRACE(c.piece);
        // The outside objects are shared by all cases, so a report counted in one would spoil the
        // zero expected in the next.
        outside.reports = 0;
        {
            // The inner scope destroys the first world before the second is built. With both alive
            // at once the test would say nothing about what is left behind.
            World first;
            c.change();
        }
        World second;
        c.expectFresh();
    }
}

TEST(RunStateTest, ResettingTheGameStaticsPutsEveryOneBackToItsStartValue) {
    World world;
    // Each value set from here on differs from its start value, otherwise the checks after the
    // reset would pass without it.
    GameConstants::IsPlayerMoving = true;
    GameConstants::Instance().Counter = 7;
    SnakeController::m_cash = 250;
    SnakeController::donutGap = 1;
    DailyRewardsInterface::rewardDay = 5;
    SaveDataProgress::isFirstTime = false;
    AdFacade::OnAdsLoaded.Subscribe([] {});
    AdFacade::OnAdsLoadedFailed.Subscribe([] {});
    engine::GameObject& holder = world.CreateGameObject("Shared");
    holder.AddComponent<SoundManager>();
    holder.AddComponent<ObjectPool>();
    // Adding the components has to fill the static references, or the final checks would prove
    // nothing.
    ASSERT_TRUE(SoundManager::Instance);
    ASSERT_TRUE(ObjectPool::SharedInstance);

    ResetGameStatics();

    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    EXPECT_EQ(GameConstants::Instance().Counter, 0);
    EXPECT_EQ(SnakeController::m_cash, 1);
    EXPECT_EQ(SnakeController::donutGap, 3.2f);
    EXPECT_EQ(DailyRewardsInterface::rewardDay, 0);
    EXPECT_TRUE(SaveDataProgress::isFirstTime);
    EXPECT_EQ(AdFacade::OnAdsLoaded.size(), 0u);
    EXPECT_EQ(AdFacade::OnAdsLoadedFailed.size(), 0u);
    // The test never destroys the holder, so it is the reset that has to clear these references.
    EXPECT_FALSE(SoundManager::Instance);
    EXPECT_FALSE(ObjectPool::SharedInstance);
}

}  // namespace
