/*
 * Keeps one FormatState per ad format and plays both sides of the SDK on it. The game's calls are
 * logged and change that state at once. The test's answers are checked and given their payload
 * when made, but their events, and the ready flag that goes with a load's answer, wait for the
 * queue to drain. A format holds a single unit, so a later LoadAd or CreateAdView replaces the one
 * that later events name.
 */
#include "services/FakeMediationAdSdk.h"

#include <stdexcept>

namespace services {

// `fullScreen` is the kind of format `op` belongs to. The check comes before the log, so a call
// refused here leaves no record.
void FakeMediationAdSdk::RecordCall(const char* op, AdFormat f, const std::string& unitId, bool fullScreen) {
    if (IsFullScreen(f) != fullScreen)
        throw std::logic_error(std::string(op) + " does not apply to " + FormatLabel(f) + " ads");
    log_.Record(op, {FormatLabel(f), unitId});
}

void FakeMediationAdSdk::RecordViewCall(const char* op, AdFormat f, const std::string& unitId) {
    // This logs first, so a call refused below for want of a view is already recorded, unlike one
    // refused for its format.
    RecordCall(op, f, unitId, false);
    if (!state(f).viewCreated || state(f).unit != unitId)
        throw std::logic_error(std::string(op) + ": no " + FormatLabel(f) + " view was created for " +
                               unitId);
}

void FakeMediationAdSdk::LoadAd(AdFormat f, const std::string& unitId) {
    RecordCall("LoadAd", f, unitId, true);
    FormatState& s = state(f);
    s.unit = unitId;
    // Only a count is kept: two loads make it 2 and take two answers, each naming the unit held
    // when that answer is made.
    ++s.pendingLoads;
}

bool FakeMediationAdSdk::IsAdReady(AdFormat f, const std::string& unitId) const {
    return state(f).ready && state(f).unit == unitId;
}

void FakeMediationAdSdk::ShowAd(AdFormat f, const std::string& unitId) {
    // Showing needs no ready ad and raises no event; the test follows with Display, Hide and the
    // rest itself.
    RecordCall("ShowAd", f, unitId, true);
    // A shown ad is spent: the unit needs a new load before it is ready again.
    if (state(f).unit == unitId) state(f).ready = false;
}

void FakeMediationAdSdk::CreateAdView(AdFormat f, const std::string& unitId, AdViewPosition position) {
    RecordCall("CreateAdView", f, unitId, false);
    FormatState& s = state(f);
    s.unit = unitId;
    // Opens the way for RecordViewCall, which refuses view operations until a view exists for the
    // same unit. `viewShown` is untouched, so a first view stays hidden until ShowAdView.
    s.viewCreated = true;
    s.viewPosition = position;
}

void FakeMediationAdSdk::SetAdViewBackgroundColor(AdFormat f, const std::string& unitId, AdColor color) {
    RecordViewCall("SetAdViewBackgroundColor", f, unitId);
    state(f).viewColor = color;
}

void FakeMediationAdSdk::StartAdViewAutoRefresh(AdFormat f, const std::string& unitId) {
    // Only the call is recorded; no refresh is simulated.
    RecordViewCall("StartAdViewAutoRefresh", f, unitId);
}

void FakeMediationAdSdk::ShowAdView(AdFormat f, const std::string& unitId) {
    RecordViewCall("ShowAdView", f, unitId);
    state(f).viewShown = true;
}

void FakeMediationAdSdk::HideAdView(AdFormat f, const std::string& unitId) {
    RecordViewCall("HideAdView", f, unitId);
    state(f).viewShown = false;
}

const std::string& FakeMediationAdSdk::UnitFor(AdFormat f) const {
    const FormatState& s = state(f);
    if (s.unit.empty())
        throw std::logic_error("the game never loaded or created a " + FormatLabel(f) + " ad");
    return s.unit;
}

MediationAdInfo FakeMediationAdSdk::InfoFor(AdFormat f, const std::string& networkName,
                                            const std::string& placement, double revenue) const {
    return {UnitFor(f), FormatLabel(f), networkName, placement, revenue};
}

void FakeMediationAdSdk::ReportInitialized() {
    poster_.Post([this] { initialized.Raise(); });
}

void FakeMediationAdSdk::SucceedLoad(AdFormat f, const std::string& networkName) {
    FormatState& s = state(f);
    // Views have no counted loads, since LoadAd refuses them, so they can be answered repeatedly
    // once CreateAdView has named a unit.
    if (IsFullScreen(f)) {
        if (s.pendingLoads == 0) throw std::logic_error("no " + FormatLabel(f) + " load is pending");
        --s.pendingLoads;
    }
    // The capture builds `info` now, not at the drain. A LoadAd for another unit in between does
    // not change what this event reports, and a missing unit throws here, before anything is
    // posted.
    poster_.Post([this, f, info = InfoFor(f, networkName)] {
        // Set before the event, so a "loaded" handler that asks IsAdReady gets true, and one that
        // calls ShowAd can clear it again.
        state(f).ready = true;
        events(f).loaded.Raise(info.adUnitId, info);
    });
}

void FakeMediationAdSdk::FailLoad(AdFormat f, int errorCode) {
    FormatState& s = state(f);
    if (IsFullScreen(f)) {
        if (s.pendingLoads == 0) throw std::logic_error("no " + FormatLabel(f) + " load is pending");
        --s.pendingLoads;
    }
    // `unit` is a copy of the string UnitFor refers to, so it outlives later changes to the state.
    poster_.Post([this, f, unit = UnitFor(f), errorCode] {
        state(f).ready = false;
        events(f).loadFailed.Raise(unit, MediationError{errorCode, "No fill"});
    });
}

// Does not require an earlier ShowAd, only that the format has a unit.
void FakeMediationAdSdk::Display(AdFormat f) {
    poster_.Post([this, f, info = InfoFor(f)] { events(f).displayed.Raise(info.adUnitId, info); });
}

void FakeMediationAdSdk::FailDisplay(AdFormat f, int errorCode) {
    poster_.Post([this, f, info = InfoFor(f), errorCode] {
        events(f).displayFailed.Raise(info.adUnitId, MediationError{errorCode, "Display failed"}, info);
    });
}

void FakeMediationAdSdk::Click(AdFormat f) {
    poster_.Post([this, f, info = InfoFor(f)] { events(f).clicked.Raise(info.adUnitId, info); });
}

void FakeMediationAdSdk::Hide(AdFormat f) {
    poster_.Post([this, f, info = InfoFor(f)] { events(f).hidden.Raise(info.adUnitId, info); });
}

// Takes no format because rewards are raised for rewarded ads alone; one must have been loaded
// first, or InfoFor throws.
void FakeMediationAdSdk::Reward(const std::string& label, int amount) {
    poster_.Post([this, reward = MediationReward{label, amount}, info = InfoFor(AdFormat::Rewarded)] {
        events(AdFormat::Rewarded).rewardReceived.Raise(info.adUnitId, reward, info);
    });
}

void FakeMediationAdSdk::PayRevenue(AdFormat f, double revenue, const std::string& networkName,
                                    const std::string& placement) {
    poster_.Post([this, f, info = InfoFor(f, networkName, placement, revenue)] {
        events(f).revenuePaid.Raise(info.adUnitId, info);
    });
}

}  // namespace services
