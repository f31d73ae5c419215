/*
 * Drives the recording ad facade through the game's ad calls and checks its counts, the order in
 * which rewards are paid and what the end of an ad does to the flags in GameConstants. A rewarded
 * request waits with its action until the test ends it, either with PayReward, which runs the
 * action, or with CloseWithoutReward, which does not. The facade, the preference store and the
 * game flags are reached through statics, so the fixture resets and installs them around each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameConstants.h"
#include "game/flow/GameManager.h"
#include "game/core/GameStatics.h"
#include "tests/support/RecordingAdFacade.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::AdFacade;
using Game::GameConstants;
using testing_support::RecordingAdFacade;

class RecordingAdFacadeTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so store and recorder are complete when their
    // addresses are handed over.
    RecordingAdFacadeTest() {
        Game::ResetGameStatics();
        engine::PreferenceStore::SetCurrent(store.get());
        AdFacade::Install(&recorder);
    }
    ~RecordingAdFacadeTest() override {
        // Runs while the members still exist, since they are destroyed after this body.
        Game::ResetGameStatics();
    }
    // The cast is unchecked and holds as long as the installed facade is the recorder.
    RecordingAdFacade& ads() { return static_cast<RecordingAdFacade&>(AdFacade::Current()); }

    // Must stay declared before store, whose initialiser reads folder.path(); destruction runs in
    // reverse, so the store goes first.
    testing_support::TempFolder folder;
    std::unique_ptr<engine::PreferenceStore> store = std::make_unique<engine::PreferenceStore>(folder.path());
    RecordingAdFacade recorder;
    engine::World world;
};

TEST_F(RecordingAdFacadeTest, EveryRequestIsCountedAndNoRewardRunsUnpaid) {
    int rewards = 0;
    ads().ShowInterstitialAd();
    ads().ShowBannerAd();
    ads().ShowMrec();
    ads().HideMrec();
    ads().StartShowingAppOpen();
    ads().ShowRewardedAds([&rewards] { ++rewards; });
    const RecordingAdFacade::Requests& r = ads().requests();
    EXPECT_EQ(r.interstitials, 1);
    EXPECT_EQ(r.banners, 1);
    EXPECT_EQ(r.mrecShows, 1);
    EXPECT_EQ(r.mrecHides, 1);
    EXPECT_EQ(r.appOpenStarts, 1);
    EXPECT_EQ(r.rewarded, 1);
    EXPECT_EQ(ads().pendingRewards(), 1u);
    EXPECT_EQ(rewards, 0);
}

TEST_F(RecordingAdFacadeTest, APaidRewardClearsReviveAndMagnetAdBeforeItsActionRuns) {
    GameConstants::revive = true;
    GameConstants::magnetAd = true;
    std::vector<bool> seen;
    // Copies the flags at the moment the action runs. An action that did not run would leave seen
    // empty, which also fails the comparison.
    ads().ShowRewardedAds([&seen] { seen = {GameConstants::revive, GameConstants::magnetAd}; });
    ASSERT_TRUE(ads().PayReward());
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    EXPECT_EQ(ads().pendingRewards(), 0u);
    EXPECT_FALSE(ads().PayReward()) << "nothing waits any more";
}

TEST_F(RecordingAdFacadeTest, RequestsArePaidOldestFirst) {
    std::vector<int> order;
    ads().ShowRewardedAds([&order] { order.push_back(1); });
    ads().ShowRewardedAds([&order] { order.push_back(2); });
    ads().PayReward();
    ads().PayReward();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(RecordingAdFacadeTest, ClosingAReviveAdUnrewardedFailsTheLevelAgain) {
    // The stand-in reaches the level flow through `inst`.
    engine::GameObject& obj = world.CreateGameObject("GameManager");
    auto& manager = obj.AddComponent<Game::GameManager>();
    auto& failScreen = world.CreateGameObject("LevelFail");
    // Starts hidden, so an active screen at the end must come from closing the ad.
    failScreen.SetActive(false);
    manager.ui_levelFail = failScreen;
    ASSERT_EQ(Game::GameManager::inst.get(), &manager);

    GameConstants::revive = true;
    bool rewarded = false;
    ads().ShowRewardedAds([&rewarded] { rewarded = true; });
    ASSERT_TRUE(ads().CloseWithoutReward());
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(GameConstants::revive);
    EXPECT_TRUE(failScreen.activeSelf()) << "LevelFail shows the fail screen";
}

TEST_F(RecordingAdFacadeTest, ClosingAMagnetAdUnrewardedLetsTheRunGoOn) {
    GameConstants::magnetAd = true;
    GameConstants::IsPlayerMoving = false;
    bool rewarded = false;
    ads().ShowRewardedAds([&rewarded] { rewarded = true; });
    ASSERT_TRUE(ads().CloseWithoutReward());
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
}

TEST_F(RecordingAdFacadeTest, ClosingWithNothingWaitingChangesNothing) {
    // With this flag set, a close that overlooked the empty queue would start the player moving,
    // as in the test above.
    GameConstants::magnetAd = true;
    EXPECT_FALSE(ads().CloseWithoutReward());
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
}

}  // namespace
