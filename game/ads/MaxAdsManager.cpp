/*
 * The Show methods try the mediation SDK first and pass interstitial and rewarded requests it
 * cannot serve to AdmobAdsManager. InitializeMaxAds copies the unit ids and starts the SDK, whose
 * initialized event runs the SetUp methods; these subscribe to each format's events and begin
 * loading. From then on events drive the work: a failed interstitial or rewarded load schedules
 * another through Invoke, a closed full-screen ad loads its successor, and a paid impression goes
 * to RevenueReport. Flags in GameConstants carry the ad state to the rest of the game and tell the
 * reward and close handlers what the player was waiting for.
 */
#include "game/ads/MaxAdsManager.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "game/ads/AdReports.h"
#include "game/ads/AdServices.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/core/Analytics.h"
#include "game/core/GameConstants.h"
#include "game/core/PrefKeys.h"
#include "game/flow/GameManager.h"
#include "game/startup/Data.h"

namespace Game {

using services::AdAction;
using services::AdFormat;
using services::AdType;

namespace {

constexpr const char* kMaxSdkName = "MaxAd";
// The banner's background where no ad covers it.
constexpr services::AdColor kBannerYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

}  // namespace

// Invoke finds its target by name, so a method scheduled with a delay in this class has to be
// registered here under exactly the string that is passed to Invoke.
MaxAdsManager::MaxAdsManager() {
    RegisterMethod("CanShowAppOpenAd", [this] { CanShowAppOpenAd(); });
    RegisterMethod("LoadInterstitial", [this] { LoadInterstitial(); });
    RegisterMethod("LoadRewardedAd", [this] { LoadRewardedAd(); });
}

// The lookup is repeated on each call and can give null, so the show, hide and load methods test
// it. The SetUp methods dereference it directly because they run from the SDK's own initialized
// event.
services::MediationAdSdk* MaxAdsManager::sdk() const {
    const AdServices* ads = world().FindSystem<AdServices>();
    return ads ? ads->mediation : nullptr;
}

// --- the facade

void MaxAdsManager::ShowInterstitialAd() {
    // The removed-ads check lives only in this entry point; ShowInterstitial itself does not look
    // at AdsRemoved, so game code that must honour the purchase calls this method.
    if (GameConstants::Instance().AdsRemoved) return;
    ShowInterstitial();
}

void MaxAdsManager::ShowInterstitial() {
    if (Is_InterstitialReady()) {
        GameConstants::canShowAppOpen = false;
        sdk()->ShowAd(AdFormat::Interstitial, InterstitialadUnitId);
    } else {
        AdmobAdsManager::Instance().ShowInterstitialAd();
    }
}

void MaxAdsManager::ShowRewardedAds(std::function<void()> action) { ShowRewardedAd(std::move(action)); }

void MaxAdsManager::ShowRewardedAd(std::function<void()> action) {
    if (Is_RewardedReady()) {
        // Stored before the show because the reward arrives later as an event and OnRewardReceived
        // reads this member. A later request replaces the stored action. In the other branch the
        // member is left alone and the action moves to the direct network.
        OnRewardRecieved = std::move(action);
        // Keeps app-open ads back while the rewarded ad is up; OnRewardReceived and
        // OnRewardedHidden both schedule the return to true.
        GameConstants::canShowAppOpen = false;
        sdk()->ShowAd(AdFormat::Rewarded, adUnitId);
    } else {
        AdmobAdsManager::Instance().ShowRewardedAd(std::move(action));
    }
}

bool MaxAdsManager::Is_InterstitialReady() const {
    // The order of the tests matters: IsAdReady is reached only after initialisation and with an
    // SDK present. A true result therefore also tells ShowInterstitial that sdk() is not null.
    return GameConstants::isMaxInitialized && sdk() && sdk()->IsAdReady(AdFormat::Interstitial, InterstitialadUnitId);
}

bool MaxAdsManager::Is_RewardedReady() const {
    return GameConstants::isMaxInitialized && sdk() && sdk()->IsAdReady(AdFormat::Rewarded, adUnitId);
}

void MaxAdsManager::ShowBannerAd() {
    // The banner view is created by SetUpBanner once the SDK has initialised, so before that there
    // is nothing to show or hide.
    if (!GameConstants::isMaxInitialized) return;
    if (GameConstants::Instance().AdsRemoved)
        HideBanner();
    else
        ShowBanner();
}

void MaxAdsManager::ShowBanner() {
    if (!sdk()) return;
    sdk()->ShowAdView(AdFormat::Banner, bannerAdUnitId);
    Analytics::LogEvent("Max_ads", {{"Banner_Ad_Id", bannerAdUnitId}});
}

void MaxAdsManager::HideBanner() {
    if (sdk()) sdk()->HideAdView(AdFormat::Banner, bannerAdUnitId);
}

void MaxAdsManager::ShowMrec() {
    // The flag records what was asked for, not whether an ad has loaded, which is isMRecReady's
    // part. Two ShowMrec calls followed by one HideMrec log one event and leave the view hidden.
    if (isMRecShowing || !sdk()) return;
    sdk()->ShowAdView(AdFormat::MRec, MRecAdUnitId);
    isMRecShowing = true;
    Analytics::LogEvent("Max_ads", {{"Mrec_Ad_Id", MRecAdUnitId}});
}

void MaxAdsManager::HideMrec() {
    if (!isMRecShowing || !sdk()) return;
    sdk()->HideAdView(AdFormat::MRec, MRecAdUnitId);
    isMRecShowing = false;
}

void MaxAdsManager::StartShowingAppOpen() { Invoke("CanShowAppOpenAd", kAppOpenPause); }

void MaxAdsManager::CanShowAppOpenAd() { GameConstants::canShowAppOpen = true; }

void MaxAdsManager::ShowAdIfReady() {
    MaxAdsManager& self = Instance();
    services::MediationAdSdk* sdk = self.sdk();
    if (!sdk) return;
    // An ad that is not ready is only loaded; no handler shows it when the load ends, so it can
    // appear at the earliest on a later call. This method does not read canShowAppOpen, so
    // honouring that flag is up to the caller.
    if (sdk->IsAdReady(AdFormat::AppOpen, self.AppOpenAdUnitId))
        sdk->ShowAd(AdFormat::AppOpen, self.AppOpenAdUnitId);
    else
        sdk->LoadAd(AdFormat::AppOpen, self.AppOpenAdUnitId);
}

// --- start-up

void MaxAdsManager::InitAction() { engine::Debug::Log("Make sure functions are attached"); }

// The listeners are reset ahead of the early returns, so even a call that finds the SDK already
// started, or the memory too small, replaces whatever was attached.
void MaxAdsManager::InitializeMaxAds() {
    // Replacing, not adding: whatever the ad buttons had attached is dropped here.
    OnAdsLoaded.Clear();
    OnAdsLoaded.Subscribe(Guard([](MaxAdsManager& m) { m.InitAction(); }));
    OnAdsLoadedFailed.Clear();
    OnAdsLoadedFailed.Subscribe(Guard([](MaxAdsManager& m) { m.InitAction(); }));

    // Stopping here for low memory leaves isMaxInitialized false, so both readiness checks fail
    // and interstitial and rewarded requests go to AdmobAdsManager.
    if (engine::Application::systemMemorySize() < GameConstants::memorySize || GameConstants::isMaxInitialized) return;
    services::MediationAdSdk* mediation = sdk();
    if (!mediation) return;
    // The ids must be in place before InitializeSdk, because OnSdkInitialized uses them at once to
    // load ads and create views.
    const services::AdUnitIds& units = world().GetSystem<AdServices>().units;
    InterstitialadUnitId = units.interstitial;
    bannerAdUnitId = units.banner;
    adUnitId = units.rewarded;
    MRecAdUnitId = units.mrec;
    AppOpenAdUnitId = units.appOpen;

    // Subscribed before InitializeSdk so the event is not missed, even if the SDK raises it during
    // that call.
    mediation->initialized.Subscribe(Guard([](MaxAdsManager& m) { m.OnSdkInitialized(); }));
    mediation->SetSdkKey(units.sdkKey);
    mediation->SetUserId("USER_ID");
    mediation->InitializeSdk();
    engine::Debug::Log("Init");
}

void MaxAdsManager::OnSdkInitialized() {
    // Setting this makes later InitializeMaxAds calls return early. That matters because the SetUp
    // methods add handlers without clearing old ones: running them twice would, for example,
    // report each paid impression twice.
    GameConstants::isMaxInitialized = true;
    SetUpInterstitial();
    SetUpBanner();
    SetUpRewarded();
    SetUpMrec();
    SetUpAppOpen();
    maxAdmobImpression = prefs::MaxAdmob_Impression.Get();
}

// --- interstitial

void MaxAdsManager::SetUpInterstitial() {
    services::MediationAdEvents& e = sdk()->events(AdFormat::Interstitial);
    e.loaded.Subscribe(Guard([](MaxAdsManager& m, const std::string&, const Info&) {
        GameConstants::isInterstitialAdReady = true;
        // A success ends the failure streak, so the next failure starts again from attempt 1 and
        // its delay.
        m.retryAttemptInterstitial = 0;
    }));
    e.loadFailed.Subscribe(Guard([](MaxAdsManager& m, const std::string&, const services::MediationError&) {
        // Counted before the delay is worked out: the first failure passes 1 to BackoffDelay, the
        // second 2, and so on until a load succeeds. Waiting instead of reloading at once keeps a
        // device without a connection from requesting ads in a tight loop.
        ++m.retryAttemptInterstitial;
        m.Invoke("LoadInterstitial", AdReports::BackoffDelay(m.retryAttemptInterstitial));
    }));
    e.displayed.Subscribe(Guard([](MaxAdsManager&, const std::string& unit, const Info&) {
        AdReports::AdEvent(AdAction::Show, AdType::Interstitial, kMaxSdkName, unit);
        Analytics::LogEvent("Max_ads", {{"Interstitial_Ad_Id", unit}});
    }));
    e.displayFailed.Subscribe(
        Guard([](MaxAdsManager& m, const std::string& unit, const services::MediationError&, const Info&) {
            AdReports::AdEvent(AdAction::FailedShow, AdType::Interstitial, kMaxSdkName, unit);
            // The direct network gets the showing that the mediation ad lost, while a replacement
            // mediation ad loads for the next request.
            AdmobAdsManager::Instance().ShowInterstitialAd();
            m.LoadInterstitial();
        }));
    e.clicked.Subscribe(Guard([](MaxAdsManager& m, const std::string& unit, const Info&) {
        AdReports::AdEvent(AdAction::Clicked, AdType::Interstitial, kMaxSdkName, unit);
        m.Invoke("CanShowAppOpenAd", kAppOpenPause);
    }));
    e.hidden.Subscribe(Guard([](MaxAdsManager& m, const std::string&, const Info&) {
        Analytics::DesignEvent("AdWatched: AdWatched: Interstitial");
        m.LoadInterstitial();
    }));
    e.revenuePaid.Subscribe(
        Guard([](MaxAdsManager& m, const std::string&, const Info& info) { m.RevenueReport(info, false); }));
    // The first load comes after the subscriptions so that its outcome reaches them; a failure
    // nobody heard would never be retried.
    LoadInterstitial();
}

void MaxAdsManager::LoadInterstitial() {
    if (sdk()) sdk()->LoadAd(AdFormat::Interstitial, InterstitialadUnitId);
}

// --- rewarded

void MaxAdsManager::SetUpRewarded() {
    services::MediationAdEvents& e = sdk()->events(AdFormat::Rewarded);
    e.loaded.Subscribe(Guard([](MaxAdsManager& m, const std::string&, const Info&) {
        // Set before the event is raised, so a listener of OnAdsLoaded that reads the flag already
        // sees true. The failure handler below keeps the same order with false.
        GameConstants::isRewardedAdReady = true;
        OnAdsLoaded.Raise();
        m.retryAttempt = 0;
    }));
    e.loadFailed.Subscribe(Guard([](MaxAdsManager& m, const std::string&, const services::MediationError&) {
        ++m.retryAttempt;
        GameConstants::isRewardedAdReady = false;
        OnAdsLoadedFailed.Raise();
        m.Invoke("LoadRewardedAd", AdReports::BackoffDelay(m.retryAttempt));
    }));
    e.displayed.Subscribe(Guard([](MaxAdsManager&, const std::string& unit, const Info&) {
        Analytics::LogEvent("Max_ads", {{"Rewarded_Ad_Id", unit}});
        AdReports::AdEvent(AdAction::Show, AdType::RewardedVideo, kMaxSdkName, unit);
    }));
    e.displayFailed.Subscribe(
        Guard([](MaxAdsManager& m, const std::string& unit, const services::MediationError&, const Info&) {
            AdReports::AdEvent(AdAction::FailedShow, AdType::RewardedVideo, kMaxSdkName, unit);
            GameConstants::isRewardedAdReady = false;
            // A magnet ad stops the run until the ad ends; one that never showed must not leave
            // it stopped for good.
            if (GameConstants::magnetAd && !GameConstants::revive) GameConstants::IsPlayerMoving = true;
            m.LoadRewardedAd();
        }));
    e.hidden.Subscribe(Guard([](MaxAdsManager& m, const std::string&, const Info&) { m.OnRewardedHidden(); }));
    e.rewardReceived.Subscribe(
        Guard([](MaxAdsManager& m, const std::string& unit, const services::MediationReward& reward, const Info&) {
            AdReports::AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, kMaxSdkName, unit);
            m.OnRewardReceived(reward);
        }));
    e.revenuePaid.Subscribe(
        Guard([](MaxAdsManager& m, const std::string&, const Info& info) { m.RevenueReport(info, false); }));
    LoadRewardedAd();
}

void MaxAdsManager::LoadRewardedAd() {
    if (sdk()) sdk()->LoadAd(AdFormat::Rewarded, adUnitId);
}

// Relies on the reward event coming before the hidden event. OnRewardReceived clears revive and
// magnetAd, so after a paid ad neither branch runs; in the opposite order a paid revive would
// first fail the level.
void MaxAdsManager::OnRewardedHidden() {
    Analytics::DesignEvent("MyAdEvent: AdWatched: Rewarded");
    Invoke("CanShowAppOpenAd", kAppOpenPause);
    // Still set means the reward never came: a revive ad closed early fails the level after all,
    // a magnet ad closed early lets the run go on without the magnet.
    if (GameConstants::revive) {
        // Cleared before LevelFail so that code reached from there does not find a revive still
        // pending.
        GameConstants::revive = false;
        if (GameManager::inst) GameManager::inst->LevelFail();
    } else if (GameConstants::magnetAd) {
        GameConstants::IsPlayerMoving = true;
    }
    GameConstants::isRewardedAdReady = false;
    LoadRewardedAd();
}

void MaxAdsManager::OnRewardReceived(const services::MediationReward& reward) {
    engine::Debug::Log("Recieved");
    // Both flags are cleared before the action runs, so a value the action sets itself is kept,
    // and OnRewardedHidden later finds nothing pending.
    GameConstants::revive = false;
    GameConstants::magnetAd = false;
    // The test is needed because calling an empty std::function throws. The action stays stored
    // afterwards, until the next mediation rewarded request replaces it.
    if (OnRewardRecieved) OnRewardRecieved();
    GameConstants::isRewardedAdReady = false;
    engine::Debug::Log("Rewarded user: " + std::to_string(reward.amount) + " " + reward.label);
    Invoke("CanShowAppOpenAd", kAppOpenPause);
}

// --- banner, MREC, app-open

void MaxAdsManager::SetUpBanner() {
    services::MediationAdSdk& s = *sdk();
    s.CreateAdView(AdFormat::Banner, bannerAdUnitId, services::AdViewPosition::BottomCenter);
    s.SetAdViewBackgroundColor(AdFormat::Banner, bannerAdUnitId, kBannerYellow);
    services::MediationAdEvents& e = s.events(AdFormat::Banner);
    e.revenuePaid.Subscribe(
        Guard([](MaxAdsManager& m, const std::string&, const Info& info) { m.RevenueReport(info, true); }));
    e.clicked.Subscribe(Guard([](MaxAdsManager&, const std::string& unit, const Info&) {
        AdReports::AdEvent(AdAction::Clicked, AdType::Banner, kMaxSdkName, unit);
    }));
    e.loadFailed.Subscribe(Guard([](MaxAdsManager&, const std::string& unit, const services::MediationError&) {
        // The failure is only reported; no reload is scheduled here, unlike for interstitial and
        // rewarded ads.
        AdReports::AdEvent(AdAction::FailedShow, AdType::Banner, kMaxSdkName, unit);
    }));
}

void MaxAdsManager::SetUpMrec() {
    services::MediationAdSdk& s = *sdk();
    services::MediationAdEvents& e = s.events(AdFormat::MRec);
    // isMRecReady follows the latest load result, so a failed refresh turns it false again after
    // an earlier success.
    e.loaded.Subscribe(Guard([](MaxAdsManager& m, const std::string&, const Info&) { m.isMRecReady = true; }));
    e.loadFailed.Subscribe(Guard([](MaxAdsManager& m, const std::string& unit, const services::MediationError&) {
        // MREC failures and clicks are reported under the OfferWall type, so that is where they
        // appear in reports, apart from the banner's.
        AdReports::AdEvent(AdAction::FailedShow, AdType::OfferWall, kMaxSdkName, unit);
        m.isMRecReady = false;
    }));
    e.clicked.Subscribe(Guard([](MaxAdsManager&, const std::string& unit, const Info&) {
        AdReports::AdEvent(AdAction::Clicked, AdType::OfferWall, kMaxSdkName, unit);
    }));
    e.revenuePaid.Subscribe(
        Guard([](MaxAdsManager& m, const std::string&, const Info& info) { m.RevenueReport(info, true); }));
    // Created after the handlers are attached, so the first load result can already set
    // isMRecReady.
    s.CreateAdView(AdFormat::MRec, MRecAdUnitId, services::AdViewPosition::Centered);
    s.StartAdViewAutoRefresh(AdFormat::MRec, MRecAdUnitId);
}

void MaxAdsManager::SetUpAppOpen() {
    services::MediationAdSdk& s = *sdk();
    services::MediationAdEvents& e = s.events(AdFormat::AppOpen);
    e.hidden.Subscribe(Guard([](MaxAdsManager& m, const std::string&, const Info&) {
        // Closing an ad loads the next one. A failed load is not retried on a timer; the next
        // ShowAdIfReady call asks again.
        if (m.sdk()) m.sdk()->LoadAd(AdFormat::AppOpen, m.AppOpenAdUnitId);
    }));
    e.revenuePaid.Subscribe(
        Guard([](MaxAdsManager& m, const std::string&, const Info& info) { m.RevenueReport(info, false); }));
    s.LoadAd(AdFormat::AppOpen, AppOpenAdUnitId);
}

// --- revenue

void MaxAdsManager::RevenueReport(const Info& info, bool isView) {
    // The match is case-sensitive and accepts the word anywhere in the name. For "Google AdMob"
    // with maxAdmobImpression at 0, ad_impression is skipped but AdRevenue below still runs; at 1
    // both are sent.
    const bool fromAdmob = info.networkName.find("AdMob") != std::string::npos;
    if (!fromAdmob || maxAdmobImpression == 1) {
        const std::vector<services::EventParameter> parameters = {
            {"ad_platform", "AppLovin"},  {"ad_source", info.networkName}, {"ad_unit_name", info.adUnitId},
            {"ad_format", info.adFormat}, {"value", info.revenue},         {"currency", "USD"}};
        // Full-screen formats pass isView as false and are logged at once; banner and MREC
        // impressions are dropped from analytics until firebaseLoaded is true.
        if (!isView || Data::Instance().firebaseLoaded) AdReports::LogEventAlways("ad_impression", parameters);
    }
    AdReports::AdRevenue({"applovin_max_sdk", info.revenue, "USD", info.networkName,
                          info.adFormat + "_" + info.adUnitId, info.placement});
}

}  // namespace Game
