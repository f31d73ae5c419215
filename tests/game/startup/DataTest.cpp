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
    world.Step(5.9f);
    EXPECT_EQ(max.log().Count("InitializeSdk"), 0);
    world.Step(0.2f);
    EXPECT_EQ(max.log().Count("InitializeSdk"), 1);
    world.Step(2.8f);
    EXPECT_EQ(admob.log().Count("Initialize"), 0);
    world.Step(0.2f);
    EXPECT_EQ(admob.log().Count("Initialize"), 1);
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
    world.Step(7.0f);
    EXPECT_EQ(max.log().Count("InitializeSdk"), 1);
    EXPECT_EQ(admob.log().Count("Initialize"), 1);
}

}  // namespace
