#pragma once
// A direct ad SDK for tests. Calls are recorded ("Initialize", "Load" {format label, unit id});
// the test completes the initialisation and answers each load, oldest first per format, and
// drives the ads it hands out (FakeDirectAd). Answers reach the game at the next drain of the
// main-thread queue. Answering a load nobody asked for throws std::logic_error.

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "services/CallLog.h"
#include "services/DirectAdSdk.h"
#include "services/FakeDirectAd.h"
#include "services/MainThreadPoster.h"

namespace services {

class FakeDirectAdSdk : public DirectAdSdk {
public:
    FakeDirectAdSdk(std::shared_ptr<MainThreadQueue> queue, const AppPreferenceAccess& appPreferences)
        : queue_(queue), poster_(std::move(queue)), appPreferences_(appPreferences) {}

    void Initialize(std::function<void()> onComplete) override;
    void Load(AdFormat f, const std::string& unitId, DirectLoadCallback onResult) override;
    const AppPreferenceAccess& appPreferences() const override { return appPreferences_; }

    const CallLog& log() const { return log_; }
    int pendingLoads(AdFormat f) const { return int(pending(f).size()); }
    // Every ad handed out so far, oldest first.
    const std::vector<std::shared_ptr<FakeDirectAd>>& ads() const { return ads_; }

    // --- the SDK's side, each delivered at the next drain
    // Runs the callback of every Initialize so far.
    void CompleteInitialization();
    // The oldest pending load of `f` brings an ad, returned so the test can drive it.
    std::shared_ptr<FakeDirectAd> SucceedLoad(AdFormat f,
                                              std::optional<DirectResponseInfo> response = DirectResponseInfo{
                                                  "FakeResponse", "FakeSource"});
    void FailLoad(AdFormat f, DirectAdError error = {3, "No fill."});
    // The oldest pending load of `f` ends with neither an ad nor an error.
    void SucceedLoadWithoutAd(AdFormat f);

private:
    struct PendingLoad {
        std::string unitId;
        DirectLoadCallback onResult;
    };
    std::deque<PendingLoad>& pending(AdFormat f);
    const std::deque<PendingLoad>& pending(AdFormat f) const;
    PendingLoad TakeOldest(AdFormat f);
    void Answer(PendingLoad load, std::shared_ptr<DirectAd> ad, std::optional<DirectAdError> error);

    std::shared_ptr<MainThreadQueue> queue_;
    CallLog log_;
    MainThreadPoster poster_;
    const AppPreferenceAccess& appPreferences_;
    std::vector<std::function<void()>> pendingInitializations_;
    std::deque<PendingLoad> interstitialLoads_, rewardedLoads_;
    std::vector<std::shared_ptr<FakeDirectAd>> ads_;
};

}  // namespace services
