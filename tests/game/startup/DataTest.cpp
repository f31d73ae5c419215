/*
 * Steps the boot object through simulated time and checks when the two ad networks start, what
 * keeps them off, and what a return from the background asks for. Boot schedules StartLoadingSDKS,
 * and the tests advance the world clock and count the calls the SDKs received. An SDK finishes
 * initialising only when the test reports it, and a frame follows before the game's flags are
 * read.
 */
#include <gtest/gtest.h>

#include "game/core/GameConstants.h"
#include "game/core/PrefKeys.h"
#include "game/startup/Data.h"
#include "tests/game/ads/AdNetworksTest.h"

namespace {

using Game::GameConstants;
using services::AdFormat;

class DataTest : public ads_test::AdNetworksTest {
protected:
    // The boot object with the ad managers, asked for the ad networks 3 s from now as at start.
    Game::Data& Boot() {
        engine::GameObject& ads = world.CreateGameObject("AdsManager");
        ads.AddComponent<Game::MaxAdsManager>();
        ads.AddComponent<Game::AdmobAdsManager>();
        Game::Data& data = Game::Data::Instance();
        data.AdsManager = &ads;
        data.Invoke("StartLoadingSDKS", 3.0f);
        return data;
    }
};

TEST_F(DataTest, TheMediationSdkStartsSixSecondsInAndTheDirectOneNine) {
    Game::Data& data = Boot();
    // The steps bracket each start time: 5.9 s and 6.1 s lie around the first at 6 s, then 8.9 s
    // and 9.1 s around the second at 9 s.
    world.Step(5.9f);
    EXPECT_EQ(max.log().Count("InitializeSdk"), 0);
    world.Step(0.2f);
    EXPECT_EQ(max.log().Count("InitializeSdk"), 1);
    world.Step(2.8f);
    EXPECT_EQ(admob.log().Count("Initialize"), 0);
    world.Step(0.2f);
    EXPECT_EQ(admob.log().Count("Initialize"), 1);
    // Asking the SDK to initialise is not enough: the flag waits for its completion.
    EXPECT_FALSE(data.admobInitilized);
    admob.CompleteInitialization();
    Frame();
    EXPECT_TRUE(data.admobInitilized);
    EXPECT_TRUE(GameConstants::isAdmobInitialized);
    EXPECT_EQ(admob.pendingLoads(AdFormat::Rewarded), 1);
    EXPECT_EQ(admob.pendingLoads(AdFormat::Interstitial), 1);
}

TEST_F(DataTest, ShowMaxAdsZeroKeepsBothNetworksOff) {
    Game::prefs::ShowMaxAdsInBoot.Set(0);
    Game::Data& data = Boot();
    world.Step(12.0f);
    // Called again by hand, to show that the setting also holds for a later request and not just
    // for the scheduled one.
    data.StartLoadingSDKS();
    world.Step(7.0f);
    EXPECT_EQ(max.log().calls().size(), 0u);
    EXPECT_EQ(admob.log().calls().size(), 0u);
}

TEST_F(DataTest, AStartedNetworkIsNotStartedAgain) {
    Game::Data& data = Boot();
    world.Step(9.1f);
    max.ReportInitialized();
    admob.CompleteInitialization();
    Frame();
    data.StartLoadingSDKS();
    // After the call the networks would start at 3 s and 6 s, so 7 s is long enough for a repeated
    // start to show in the counts.
    world.Step(7.0f);
    EXPECT_EQ(max.log().Count("InitializeSdk"), 1);
    EXPECT_EQ(admob.log().Count("Initialize"), 1);
}

TEST_F(DataTest, ComingBackFromTheBackgroundAsksForAnAppOpenAdWhenTheGatingAllows) {
    Boot();
    struct Case {
        const char* name;
        bool canShowAppOpen, adsRemoved, initialised;
        int appOpenRequests;  // loads asked for by the resume (none is ready, so it loads one)
    };
    // Started once, the SDK stays started: the case without it comes first.
    for (const Case c :
         {Case{"not started", true, false, false, 0}, Case{"allowed", true, false, true, 1},
          Case{"just after a full-screen ad", false, false, true, 0}, Case{"ads removed", true, true, true, 0}}) {
        SCOPED_TRACE(c.name);
        if (c.initialised && !GameConstants::isMaxInitialized) {
            maxManager().InitializeMaxAds();
            max.ReportInitialized();
            Frame();
        }
        GameConstants::canShowAppOpen = c.canShowAppOpen;
        GameConstants::Instance().AdsRemoved = c.adsRemoved;
        // Read after any initialisation, so that loads requested by starting the SDK or by an
        // earlier case are not counted as this resume's.
        const int before = max.pendingLoads(AdFormat::AppOpen);
        world.SendApplicationPause(true);
        world.SendApplicationPause(false);
        EXPECT_EQ(max.pendingLoads(AdFormat::AppOpen) - before, c.appOpenRequests);
    }
}

}  // namespace
