#pragma once
// A fresh world wired to the two ad networks as the program wires them, with recording fakes in
// place of the SDKs, the analytics sink and the attribution service. The SDK fakes answer at the
// next frame, as the real SDKs answer on the main thread.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/ApplicationState.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdServices.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/MaxAdsManager.h"
#include "game/core/Analytics.h"
#include "game/core/GameStatics.h"
#include "game/startup/Data.h"
#include "services/FakeAnalyticsSink.h"
#include "services/FakeAttribution.h"
#include "services/FakeDirectAdSdk.h"
#include "services/FakeMediationAdSdk.h"
#include "services/InMemoryAppPreferences.h"
#include "services/MainThreadPump.h"
#include "tests/support/TempFolder.h"

namespace ads_test {

inline services::AdUnitIds TestUnits() {
    services::AdUnitIds u;
    u.sdkKey = "test-key";
    u.interstitial = "inter-unit";
    u.banner = "banner-unit";
    u.rewarded = "rewarded-unit";
    u.mrec = "mrec-unit";
    u.appOpen = "appopen-unit";
    u.directRewarded = {"reward-high", "reward-med", "reward-low"};
    u.directInterstitial = {"inter-high", "inter-med", "inter-low"};
    u.directBanner = {"banner-high", "banner-med", "banner-low"};
    return u;
}

class AdNetworksTest : public ::testing::Test {
protected:
    AdNetworksTest() {
        engine::PreferenceStore::SetCurrent(&store);
        Game::ResetGameStatics();
        world.GetSystem<services::MainThreadPump>().Attach(queue);
        Game::AdServices& ads = world.GetSystem<Game::AdServices>();
        ads.mediation = &max;
        ads.direct = &admob;
        ads.attribution = &attribution;
        ads.units = TestUnits();
        Game::Analytics::SetSink(&sink);
        world.GetSystem<engine::ApplicationState>().systemMemoryOverride = 4096;
        Game::Data::Instance().firebaseLoaded = true;
    }
    ~AdNetworksTest() override { Game::ResetGameStatics(); }

    void Frame() { world.Frame(world.frameTime); }
    Game::MaxAdsManager& maxManager() { return Game::MaxAdsManager::Instance(); }
    Game::AdmobAdsManager& admobManager() { return Game::AdmobAdsManager::Instance(); }

    // The mediation SDK started and reported initialised; every format has asked for its ad.
    Game::MaxAdsManager& StartMax() {
        maxManager().InitializeMaxAds();
        max.ReportInitialized();
        Frame();
        return maxManager();
    }
    // The direct network started, its loads asked for.
    Game::AdmobAdsManager& StartAdmob() {
        admobManager().InitializeAdmobAds();
        return admobManager();
    }
    // Seconds of game time, frame by frame, until `done()` holds (at most `limit`).
    template <class Done>
    float SecondsUntil(Done done, float limit = 100.0f) {
        float waited = 0;
        while (waited < limit && !done()) {
            Frame();
            waited += world.frameTime;
        }
        return waited;
    }
    // Seconds until the mediation SDK is next asked for a load.
    float SecondsUntilNextLoad() {
        const int before = max.log().Count("LoadAd");
        return SecondsUntil([&] { return max.log().Count("LoadAd") > before; });
    }
    // Seconds until the direct SDK is asked for a load of `f`.
    float SecondsUntilDirectLoad(services::AdFormat f) {
        return SecondsUntil([&] { return admob.pendingLoads(f) > 0; });
    }

    testing_support::TempFolder folder;
    engine::PreferenceStore store{folder.path()};
    services::FakeAnalyticsSink sink;
    services::FakeAttribution attribution;
    services::InMemoryAppPreferences appPreferences;
    std::shared_ptr<services::MainThreadQueue> queue = std::make_shared<services::MainThreadQueue>();
    services::FakeMediationAdSdk max{queue};
    services::FakeDirectAdSdk admob{queue, appPreferences};
    engine::World world;
};

}  // namespace ads_test
