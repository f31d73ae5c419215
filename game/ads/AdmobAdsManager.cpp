/*
 * Keeps one rewarded and one interstitial ad going through the direct ad SDK, each in a loop:
 * load, subscribe to the ad's signals, show, then load a new one when it closes or fails to open.
 * A failed load moves on to the next of three ad units and tries again after a growing delay. The
 * ads' signals also drive the music, the reports and the flags in GameConstants that decide
 * whether app-open ads may show and whether the run moves.
 */
#include "game/ads/AdmobAdsManager.h"

#include <sstream>

#include "engine/core/Debug.h"
#include "game/ads/AdReports.h"
#include "game/ads/AdServices.h"
#include "game/core/Analytics.h"
#include "game/core/GameConstants.h"
#include "game/flow/SoundManager.h"
#include "services/DirectAdSdk.h"

namespace Game {

using services::AdAction;
using services::AdFormat;
using services::AdType;

namespace {

constexpr const char* kAdmobSdkName = "admob";
constexpr int kTiers = 3;

// A number as the platform's default text gives it: 1 for 1.0, 0.5 for 0.5.
std::string NumberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Empty when the ad carries no response info, so the log line can be built either way.
std::string ResponseText(const services::DirectAd& ad) {
    const std::optional<services::DirectResponseInfo> response = ad.responseInfo();
    return response ? response->text : "";
}

void PauseMusic() {
    if (SoundManager::Instance) SoundManager::Instance->PauseMusic();
}

void ResumeMusic() {
    if (SoundManager::Instance) SoundManager::Instance->ResumeMusic();
}

// A magnet ad stops the run until the ad ends, and only its reward starts it again: an ad that
// closes unpaid, or never opens, must not leave the run stopped for good. After a reward the run
// is moving already.
void ResumeStoppedRun() {
    if (GameConstants::magnetAd && !GameConstants::revive) GameConstants::IsPlayerMoving = true;
}

}  // namespace

AdmobAdsManager::AdmobAdsManager() {
    // Invoke finds its target by these names, so they must stay the same as the strings passed to
    // it further down.
    RegisterMethod("CanShowAppOpenAd", [this] { CanShowAppOpenAd(); });
    RegisterMethod("LoadRewardedAd", [this] { LoadRewardedAd(); });
    RegisterMethod("LoadLoadInterstitialAd", [this] { LoadLoadInterstitialAd(); });
}

// Null when the world has no AdServices or no direct SDK was set. The loaders then return without
// asking for an ad and without planning a retry.
services::DirectAdSdk* AdmobAdsManager::sdk() const {
    const AdServices* ads = world().FindSystem<AdServices>();
    return ads ? ads->direct : nullptr;
}

// Rewarded ads are loaded even after ads were removed, since the player chooses to watch them;
// only the interstitial is left out.
void AdmobAdsManager::InitializeAdmobAds() {
    LoadRewardedAd();
    if (!GameConstants::Instance().AdsRemoved) LoadLoadInterstitialAd();
}

void AdmobAdsManager::ShowInterstitialAd() {
    // With nothing ready the call does nothing, and it starts no load either: loading is driven by
    // the callbacks of the previous load or ad.
    if (!interstitial || !interstitial->CanShowAd()) return;
    engine::Debug::Log("Showing interstitial ad.");
    interstitial->Show();
}

void AdmobAdsManager::ShowRewardedAd(std::function<void()> action) {
    if (rewardedAd && rewardedAd->CanShowAd()) {
        // The action travels with the reward callback, so showing or closing the ad does not run
        // it; only the reward does.
        rewardedAd->Show(Guard(
            [action](AdmobAdsManager& m, const services::DirectReward& reward) { m.RewardStep(action, reward); }));
    } else if (GameConstants::revive) {
        // No ad means no reward to wait for. Left true, the flag would also keep ResumeStoppedRun
        // from setting the run moving after a later ad.
        GameConstants::revive = false;
    }
}

void AdmobAdsManager::RewardStep(std::function<void()> action, const services::DirectReward& reward) {
    OnRewardRecieved = std::move(action);
    GameConstants::canShowAppOpen = false;
    engine::Debug::Log("Rewarded ad rewarded the user. Type: " + reward.type +
                       ", amount: " + NumberText(reward.amount) + ".");
    AdReports::AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, kAdmobSdkName, "Rewarded");
    // An empty std::function throws when called, so a caller that passes no action needs this
    // test.
    if (OnRewardRecieved) OnRewardRecieved();
    Invoke("CanShowAppOpenAd", kAppOpenPause);
}

void AdmobAdsManager::CanShowAppOpenAd() { GameConstants::canShowAppOpen = true; }

// Only plans the flag's return to true and does not clear it first: if app-open ads are already
// allowed, they stay allowed during the 15 seconds.
void AdmobAdsManager::StartShowingAppOpen() { Invoke("CanShowAppOpenAd", 15.0f); }

void AdmobAdsManager::DestroyAd() {
    if (!rewardedAd) return;
    engine::Debug::Log("Destroying rewarded ad.");
    // The ad is held by shared_ptr, so dropping this reference need not end it; Destroy is called
    // explicitly before letting go.
    rewardedAd->Destroy();
    rewardedAd.reset();
}

// --- rewarded

void AdmobAdsManager::LoadRewardedAd() {
    // The old ad goes before the new one is asked for, so until the load succeeds ShowRewardedAd
    // finds no ad and takes its other branch.
    if (rewardedAd) DestroyAd();
    services::DirectAdSdk* direct = sdk();
    if (!direct) return;
    engine::Debug::Log("Loading the rewarded ad.");
    // The id is kept from the moment of the request because RewardedAdIndex can move on
    // afterwards; the opened event and the revenue report use this copy.
    loadedRewardedId = world().GetSystem<AdServices>().units.directRewarded[std::size_t(RewardedAdIndex)];
    direct->Load(AdFormat::Rewarded, loadedRewardedId,
                 Guard([](AdmobAdsManager& m, const std::shared_ptr<services::DirectAd>& ad,
                          const std::optional<services::DirectAdError>& error) {
                     if (error) {
                         // The tier that failed is left behind; the counter is never reset here,
                         // so the wait keeps growing across successes.
                         m.RewardedAdIndex = (m.RewardedAdIndex + 1) % kTiers;
                         ++m.retryRewardedAttempt;
                         // The wait doubles with the counter, up to a limit: 1 gives 2 seconds, 2
                         // gives 4, and from 6 on it stays at 64.
                         m.Invoke("LoadRewardedAd", AdReports::BackoffDelay(m.retryRewardedAttempt));
                     } else if (ad) {
                         // RewardedAdIndex is left alone on success, so the next load begins with
                         // the unit that just worked.
                         m.OnRewardedLoaded(ad);
                     }
                 }));
}

void AdmobAdsManager::OnRewardedLoaded(std::shared_ptr<services::DirectAd> ad) {
    engine::Debug::Log("Rewarded ad loaded with response : " + ResponseText(*ad));
    // Stored before subscribing, because RevenueReport looks the ad up through this field and not
    // through the signal.
    rewardedAd = std::move(ad);
    SubscribeRewarded(*rewardedAd);
}

// Each load brings a new ad object with its own signals, so the handlers are attached again for
// every ad.
void AdmobAdsManager::SubscribeRewarded(services::DirectAd& ad) {
    ad.paid.Subscribe(Guard(
        [](AdmobAdsManager& m, const services::DirectAdValue& value) { m.RevenueReport(AdFormat::Rewarded, value); }));
    ad.impressionRecorded.Subscribe(
        Guard([](AdmobAdsManager&) { engine::Debug::Log("Rewarded ad recorded an impression."); }));
    ad.clicked.Subscribe(Guard([](AdmobAdsManager&) { engine::Debug::Log("Rewarded ad was clicked."); }));
    ad.fullScreenOpened.Subscribe(Guard([](AdmobAdsManager& m) {
        engine::Debug::Log("Rewarded ad full screen content opened.");
        PauseMusic();
        GameConstants::canShowAppOpen = false;
        Analytics::LogEvent("Admob_ads", {{"Rewarded_Ad_Id", m.loadedRewardedId}});
    }));
    ad.fullScreenClosed.Subscribe(Guard([](AdmobAdsManager& m) {
        engine::Debug::Log("Rewarded ad full screen content closed.");
        Analytics::DesignEvent("MyAdEvent: AdWatched: Rewarded");
        // A rewarded ad is reported as shown when it closes, whereas an interstitial is reported
        // when it opens.
        AdReports::AdEvent(AdAction::Show, AdType::RewardedVideo, kAdmobSdkName, "Rewarded");
        ResumeMusic();
        m.Invoke("CanShowAppOpenAd", kAppOpenPause);
        ResumeStoppedRun();
        m.LoadRewardedAd();
    }));
    ad.fullScreenFailed.Subscribe(Guard([](AdmobAdsManager& m, const services::DirectAdError& error) {
        engine::Debug::LogError("Rewarded ad failed to open full screen content with error : " + error.message);
        AdReports::AdEvent(AdAction::FailedShow, AdType::RewardedVideo, kAdmobSdkName, "Rewarded");
        engine::Debug::Log("HandleRewardedAdFailedToShow event received with message: " + error.message);
        // An ad that never opened sends no close to rely on, so the run is started again here too.
        ResumeStoppedRun();
        m.LoadRewardedAd();
    }));
}

// --- interstitial

void AdmobAdsManager::LoadLoadInterstitialAd() {
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    services::DirectAdSdk* direct = sdk();
    if (!direct) return;
    engine::Debug::Log("Loading the interstitial ad.");
    loadedInterstitialId = world().GetSystem<AdServices>().units.directInterstitial[std::size_t(InterstitialAdIndex)];
    direct->Load(AdFormat::Interstitial, loadedInterstitialId,
                 Guard([](AdmobAdsManager& m, const std::shared_ptr<services::DirectAd>& ad,
                          const std::optional<services::DirectAdError>& error) {
                     // An answer with neither error nor ad counts as a failure as well, so the
                     // retry is still planned.
                     if (error || !ad)
                         m.OnInterstitialLoadFailed();
                     else
                         m.OnInterstitialLoaded(ad);
                 }));
}

void AdmobAdsManager::OnInterstitialLoadFailed() {
    GameConstants::isInterstitialAdReady = false;
    // Steps through the units in a circle: 0, 1, 2, then (2 + 1) % 3 = 0 again.
    InterstitialAdIndex = (InterstitialAdIndex + 1) % kTiers;
    ++retryInterstitialAttempt;
    Invoke("CanShowAppOpenAd", kAppOpenPause);
    Invoke("LoadLoadInterstitialAd", AdReports::BackoffDelay(retryInterstitialAttempt));
}

void AdmobAdsManager::OnInterstitialLoaded(std::shared_ptr<services::DirectAd> ad) {
    engine::Debug::Log("Interstitial ad loaded with response : " + ResponseText(*ad));
    GameConstants::isInterstitialAdReady = true;
    // Unlike the rewarded side, a success starts over: the next load asks for the first unit, and
    // the next failure waits 2 seconds again.
    InterstitialAdIndex = 0;
    retryInterstitialAttempt = 0;
    interstitial = std::move(ad);
    SubscribeInterstitial(*interstitial);
}

void AdmobAdsManager::SubscribeInterstitial(services::DirectAd& ad) {
    ad.paid.Subscribe(Guard([](AdmobAdsManager& m, const services::DirectAdValue& value) {
        m.RevenueReport(AdFormat::Interstitial, value);
    }));
    ad.impressionRecorded.Subscribe(
        Guard([](AdmobAdsManager&) { engine::Debug::Log("Interstitial ad recorded an impression."); }));
    ad.clicked.Subscribe(Guard([](AdmobAdsManager&) { engine::Debug::Log("Interstitial ad was clicked."); }));
    ad.fullScreenOpened.Subscribe(Guard([](AdmobAdsManager& m) {
        engine::Debug::Log("Interstitial ad full screen content opened.");
        AdReports::AdEvent(AdAction::Show, AdType::Interstitial, kAdmobSdkName, "Inter");
        PauseMusic();
        GameConstants::canShowAppOpen = false;
        Analytics::LogEvent("Admob_ads", {{"Interstitial_Ad_Id", m.loadedInterstitialId}});
    }));
    ad.fullScreenClosed.Subscribe(Guard([](AdmobAdsManager& m) {
        engine::Debug::Log("Interstitial ad full screen content closed.");
        Analytics::DesignEvent("MyAdEvent: AdWatched: Interstitial");
        ResumeMusic();
        m.Invoke("CanShowAppOpenAd", kAppOpenPause);
        m.LoadLoadInterstitialAd();
    }));
    ad.fullScreenFailed.Subscribe(Guard([](AdmobAdsManager& m, const services::DirectAdError& error) {
        engine::Debug::LogError("Interstitial ad failed to open full screen content with error : " + error.message);
        // Loads again at once, with no wait: the growing delay applies to failed loads, not to
        // failed shows.
        m.LoadLoadInterstitialAd();
    }));
}

// --- revenue

void AdmobAdsManager::RevenueReport(AdFormat format, const services::DirectAdValue& value) {
    const bool rewarded = format == AdFormat::Rewarded;
    engine::Debug::Log(std::string(rewarded ? "Rewarded" : "Interstitial") + " ad paid " +
                       std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
    // The value comes in millionths of the currency unit: 12500 becomes 0.0125. It passes through
    // float, so the doubles sent below carry only float precision.
    const float amount = float(value.valueMicros) / 1000000.0f;
    const std::vector<services::EventParameter> parameters = {
        {"ad_platform", "Admob"},
        {"ad_source", "Simple Admob"},
        {"ad_unit_name", rewarded ? loadedRewardedId : loadedInterstitialId},
        {"ad_format", rewarded ? "Admob_Rewarded" : "Admob_Interstitial"},
        {"value", double(amount)},
        {"currency", value.currencyCode}};
    // The same parameters go out under two event names, so a change to the list affects both.
    AdReports::LogEventAlways("ad_impression", parameters);
    AdReports::LogEventAlways("paid_ad_impression", parameters);
    // The slot may be empty by the time the payment is reported; the attribution record then gets
    // an empty source name, and the revenue is still sent.
    const std::shared_ptr<services::DirectAd>& held = rewarded ? rewardedAd : interstitial;
    const std::optional<services::DirectResponseInfo> response = held ? held->responseInfo() : std::nullopt;
    AdReports::AdRevenue({"admob_sdk", double(amount), value.currencyCode, response ? response->loadedAdSourceName : "",
                          std::nullopt, std::nullopt});
}

}  // namespace Game
