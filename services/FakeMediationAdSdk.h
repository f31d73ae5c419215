#pragma once
// A mediation ad SDK for tests. Every call is recorded by operation name with the format label
// and unit id ("LoadAd" {"REWARDED", unit}, "ShowAdView" {"MREC", unit}, "SetSdkKey" {key}...).
// The test plays the SDK's part: it answers loads and fires the ad's events, and the game's
// handlers run at the next drain of the main-thread queue, as with the real SDK.
//
//   sdk.SucceedLoad(AdFormat::Rewarded);    // the pending load finishes; the unit becomes ready
//   world.Frame(dt);                        // "loaded" reaches the game
//   ... the game calls ShowAd ...
//   sdk.Display(AdFormat::Rewarded); sdk.Reward("coins", 1); sdk.Hide(AdFormat::Rewarded);
//
// Misuse a real SDK would never allow (answering a load nobody asked for, an event of a format
// with no unit yet, a view operation on a full-screen format) throws std::logic_error.

#include <array>
#include <memory>
#include <string>

#include "services/CallLog.h"
#include "services/MainThreadPoster.h"
#include "services/MediationAdSdk.h"

namespace services {

class FakeMediationAdSdk : public MediationAdSdk {
public:
    explicit FakeMediationAdSdk(std::shared_ptr<MainThreadQueue> queue) : poster_(std::move(queue)) {}

    void SetSdkKey(const std::string& key) override { log_.Record("SetSdkKey", {key}); }
    void SetUserId(const std::string& userId) override { log_.Record("SetUserId", {userId}); }
    void InitializeSdk() override { log_.Record("InitializeSdk"); }
    void LoadAd(AdFormat f, const std::string& unitId) override;
    bool IsAdReady(AdFormat f, const std::string& unitId) const override;
    void ShowAd(AdFormat f, const std::string& unitId) override;
    void CreateAdView(AdFormat f, const std::string& unitId, AdViewPosition position) override;
    void SetAdViewBackgroundColor(AdFormat f, const std::string& unitId, AdColor color) override;
    void StartAdViewAutoRefresh(AdFormat f, const std::string& unitId) override;
    void ShowAdView(AdFormat f, const std::string& unitId) override;
    void HideAdView(AdFormat f, const std::string& unitId) override;

    const CallLog& log() const { return log_; }
    // Loads asked for and not answered yet.
    int pendingLoads(AdFormat f) const { return state(f).pendingLoads; }
    // The format's view: on screen, where, and its background colour.
    bool viewShown(AdFormat f) const { return state(f).viewShown; }
    AdViewPosition viewPosition(AdFormat f) const { return state(f).viewPosition; }
    AdColor viewColor(AdFormat f) const { return state(f).viewColor; }

    // --- the SDK's side, each delivered at the next drain
    void ReportInitialized();
    // Answers the oldest pending load (any time, for a view); a success makes the unit ready.
    void SucceedLoad(AdFormat f, const std::string& networkName = "FakeNetwork");
    void FailLoad(AdFormat f, int errorCode = 204);
    void Display(AdFormat f);
    void FailDisplay(AdFormat f, int errorCode = -1);
    void Click(AdFormat f);
    void Hide(AdFormat f);
    void Reward(const std::string& label, int amount);
    void PayRevenue(AdFormat f, double revenue, const std::string& networkName,
                    const std::string& placement = "");

private:
    struct FormatState {
        std::string unit;  // of the last load or of the view
        int pendingLoads = 0;
        bool ready = false;
        bool viewCreated = false;
        bool viewShown = false;
        AdViewPosition viewPosition = AdViewPosition::BottomCenter;
        AdColor viewColor;
    };
    FormatState& state(AdFormat f) { return states_[std::size_t(f)]; }
    const FormatState& state(AdFormat f) const { return states_[std::size_t(f)]; }
    void RecordCall(const char* op, AdFormat f, const std::string& unitId, bool fullScreen);
    void RecordViewCall(const char* op, AdFormat f, const std::string& unitId);
    // The unit the format's events are about; throws if the game never named one.
    const std::string& UnitFor(AdFormat f) const;
    MediationAdInfo InfoFor(AdFormat f, const std::string& networkName = "FakeNetwork",
                            const std::string& placement = "", double revenue = 0) const;

    CallLog log_;
    MainThreadPoster poster_;
    std::array<FormatState, kAllAdFormats.size()> states_;
};

}  // namespace services
