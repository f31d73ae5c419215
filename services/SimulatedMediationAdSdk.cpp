/*
 * Simulates a mediation SDK on state looked up by format. LoadAd leads through a timer to
 * AnswerLoad, which raises loaded or loadFailed; ShowAd leads to Display, the stage and then
 * Closed. Views run in a loop instead: LoadView, AnswerViewLoad and ScheduleRefresh follow one
 * another through timers. showing_ holds the full-screen ad on the stage, for PayNow and the early
 * close.
 */
#include "services/SimulatedMediationAdSdk.h"

#include "engine/core/World.h"
#include "services/AdStage.h"
#include "services/ServiceTimers.h"
#include "services/SimulatedAdControls.h"

namespace services {

namespace {

// A shown ad reaches the screen a moment after the request, as a real one does.
constexpr double kDisplayDelay = 0.1;
constexpr int kNoFill = 204;
constexpr int kNotReady = -24;

}  // namespace

SimulatedMediationAdSdk::SimulatedMediationAdSdk(engine::World& world, AdNetworkSimulation settings, std::uint64_t seed)
    : settings_(std::move(settings)),
      random_(seed),
      controls_(world.GetSystem<SimulatedAdControls>()),
      timers_(world.GetSystem<ServiceTimers>()),
      stage_(world.GetSystem<AdStage>()) {
    // AnswerLoad picks from this list by index, so an empty one gets a name here.
    if (settings_.networks.empty()) settings_.networks = {"AppLovin"};
}

void SimulatedMediationAdSdk::After(double seconds, std::function<void()> work) {
    // alive_ is the owner the timers test, so work holding a bare `this` is dropped once it
    // expires.
    timers_.After(seconds, alive_, std::move(work));
}

double SimulatedMediationAdSdk::Draw(const SimRange& range) {
    return range.min + (range.max - range.min) * double(random_.value());
}

void SimulatedMediationAdSdk::InitializeSdk() {
    After(settings_.initLatency, [this] { initialized.Raise(); });
}

// --- full-screen formats

void SimulatedMediationAdSdk::LoadAd(AdFormat f, const std::string& unitId) {
    Unit& u = unit(f);
    // One load at a time per unit: a second request while loading is the same load.
    if (u.loading && u.id == unitId) return;
    u.id = unitId;
    u.loading = true;
    After(Draw(settings_.format(f).loadLatency), [this, f] { AnswerLoad(f); });
}

void SimulatedMediationAdSdk::AnswerLoad(AdFormat f) {
    Unit& u = unit(f);
    u.loading = false;
    const AdFormatSimulation& s = settings_.format(f);
    const bool filled = !controls_.forceNoFill && random_.value() < s.fillRate;
    if (!filled) {
        // This clears a view's earlier ad too; AnswerViewLoad puts the flag back afterwards.
        u.ready = false;
        events(f).loadFailed.Raise(u.id, MediationError{kNoFill, "No fill"});
        return;
    }
    // The index must stay below the size, so this relies on Range leaving out its upper bound.
    const std::string& network = settings_.networks[std::size_t(random_.Range(0, int(settings_.networks.size())))];
    u.ad = MediationAdInfo{u.id, FormatLabel(f), network, "", Draw(s.revenue)};
    // Set before the event, so a handler of loaded can call ShowAd at once and find the ad ready.
    u.ready = true;
    events(f).loaded.Raise(u.id, u.ad);
}

bool SimulatedMediationAdSdk::IsAdReady(AdFormat f, const std::string& unitId) const {
    // The state holds one unit id per format, so an id other than the last one requested reads as
    // not ready.
    return unit(f).ready && unit(f).id == unitId;
}

void SimulatedMediationAdSdk::ShowAd(AdFormat f, const std::string& unitId) {
    Unit& u = unit(f);
    if (!IsAdReady(f, unitId)) {
        MediationAdInfo info{unitId, FormatLabel(f), "", "", 0};
        // The failure comes from a timer, so the caller doesn't get the event inside its own
        // ShowAd call.
        After(0, [this, f, info] {
            events(f).displayFailed.Raise(info.adUnitId, MediationError{kNotReady, "Ad not ready"}, info);
        });
        return;
    }
    // The ad is used up at the request, not at display: a second ShowAd during the delay gets "Ad
    // not ready", while LoadAd can already fetch the next one.
    u.ready = false;
    const bool fails = controls_.failNextDisplay || random_.value() < settings_.format(f).displayFailureRate;
    controls_.failNextDisplay = false;
    // The ad is copied into the work because a load that ends during the delay would overwrite
    // u.ad.
    After(kDisplayDelay, [this, f, ad = u.ad, fails] {
        if (fails)
            events(f).displayFailed.Raise(ad.adUnitId, MediationError{-1, "Display failed"}, ad);
        else
            Display(f, ad);
    });
}

void SimulatedMediationAdSdk::Display(AdFormat f, MediationAdInfo ad) {
    const AdFormatSimulation& s = settings_.format(f);
    showing_ = ad;
    stage_.Present({f, ad.networkName, s.duration, s.closeAfter, [this, f, ad](bool watched) {
                        // showing_ empties at once, while Closed waits for the timers, so reward
                        // and close handlers run outside the stage's call.
                        showing_.reset();
                        After(0, [this, f, ad, watched] { Closed(f, ad, watched); });
                    }});
    events(f).displayed.Raise(ad.adUnitId, ad);
    events(f).revenuePaid.Raise(ad.adUnitId, ad);
    if (f == AdFormat::Rewarded && controls_.closeNextRewardedEarly) {
        controls_.closeNextRewardedEarly = false;
        After(kSimulatedEarlyClose, [this, ad] {
            // If the ad closed during the delay, showing_ is empty or holds a later ad, and the
            // unit id tells a different unit's ad apart.
            if (showing_ && showing_->adUnitId == ad.adUnitId) stage_.Close();
        });
    }
}

void SimulatedMediationAdSdk::Closed(AdFormat f, const MediationAdInfo& ad, bool watched) {
    // The reward comes before the close, as the SDK reports them.
    if (f == AdFormat::Rewarded && watched)
        events(f).rewardReceived.Raise(ad.adUnitId, MediationReward{"coins", 1}, ad);
    events(f).hidden.Raise(ad.adUnitId, ad);
}

void SimulatedMediationAdSdk::PayNow() {
    if (showing_) {
        const MediationAdInfo ad = *showing_;
        const AdFormat f = stage_.current() ? stage_.current()->format : AdFormat::Interstitial;
        // Works on a copy, so the payment still has its data if the ad closes before the timer
        // runs.
        After(0, [this, f, ad] { events(f).revenuePaid.Raise(ad.adUnitId, ad); });
        return;
    }
    // Reached only with no full-screen ad up; banner and MREC each pay if shown and filled.
    for (AdFormat f : {AdFormat::Banner, AdFormat::MRec})
        if (stage_.view(f).shown && unit(f).ready) After(0, [this, f] { PayViewImpression(f); });
}

// --- views

void SimulatedMediationAdSdk::CreateAdView(AdFormat f, const std::string& unitId, AdViewPosition) {
    Unit& u = unit(f);
    u.id = unitId;
    // A repeated call can change the unit id but must not start a second chain of loads.
    if (u.viewCreated) return;
    u.viewCreated = true;
    LoadView(f);
}

void SimulatedMediationAdSdk::SetAdViewBackgroundColor(AdFormat f, const std::string&, AdColor color) {
    stage_.view(f).background = color;
}

void SimulatedMediationAdSdk::StartAdViewAutoRefresh(AdFormat f, const std::string&) {
    Unit& u = unit(f);
    u.autoRefresh = true;
    // During a load nothing is scheduled here, since AnswerViewLoad does it when the load ends.
    if (u.viewCreated && !u.loading) ScheduleRefresh(f);
}

void SimulatedMediationAdSdk::ShowAdView(AdFormat f, const std::string&) {
    stage_.view(f).shown = true;
    // A view shown before its first ad arrives is paid later, by AnswerViewLoad.
    if (unit(f).ready) After(0, [this, f] { PayViewImpression(f); });
}

void SimulatedMediationAdSdk::HideAdView(AdFormat f, const std::string&) { stage_.view(f).shown = false; }

void SimulatedMediationAdSdk::LoadView(AdFormat f) {
    unit(f).loading = true;
    After(Draw(settings_.format(f).loadLatency), [this, f] { AnswerViewLoad(f); });
}

void SimulatedMediationAdSdk::AnswerViewLoad(AdFormat f) {
    // A view that fails keeps showing its last ad, if it had one.
    const bool hadAd = unit(f).ready;
    AnswerLoad(f);
    if (!unit(f).ready && hadAd) unit(f).ready = true;
    StageView(f);
    if (unit(f).ready && stage_.view(f).shown) PayViewImpression(f);
    // Runs after success and failure alike, so a banner without fill tries again after the refresh
    // time.
    ScheduleRefresh(f);
}

void SimulatedMediationAdSdk::ScheduleRefresh(AdFormat f) {
    Unit& u = unit(f);
    // Banners refresh by themselves; the MREC once asked to.
    if (u.refreshScheduled || !(f == AdFormat::Banner || u.autoRefresh)) return;
    // Keeps one refresh pending per format. Without it, StartAdViewAutoRefresh and AnswerViewLoad
    // could each schedule one and leave two load chains running side by side.
    u.refreshScheduled = true;
    After(settings_.format(f).refresh, [this, f] {
        // Cleared before the load, so that its answer can schedule the next refresh.
        unit(f).refreshScheduled = false;
        LoadView(f);
    });
}

void SimulatedMediationAdSdk::PayViewImpression(AdFormat f) {
    const Unit& u = unit(f);
    events(f).revenuePaid.Raise(u.id, u.ad);
}

void SimulatedMediationAdSdk::StageView(AdFormat f) {
    // Needs the final value of ready, so AnswerViewLoad calls this only after restoring the flag;
    // earlier, a failed refresh would blank a view that still has an ad.
    stage_.view(f).filled = unit(f).ready;
    stage_.view(f).networkName = unit(f).ad.networkName;
}

}  // namespace services
