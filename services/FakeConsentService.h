#pragma once
// A consent component for tests. Calls are recorded ("RequestConsentInfoUpdate" with the debug
// geography and the test-device ids, "LoadConsentForm", "ShowForm"); the test answers each
// request, and the answers reach the game at the next drain of the main-thread queue. Dismissing
// the form writes the IAB TCF values into the app preferences, as the real form does.

#include <deque>
#include <memory>
#include <string>

#include "services/AppPreferenceAccess.h"
#include "services/CallLog.h"
#include "services/ConsentService.h"
#include "services/FakeConsentForm.h"
#include "services/MainThreadPoster.h"

namespace services {

class FakeConsentService : public ConsentService {
public:
    FakeConsentService(std::shared_ptr<MainThreadQueue> queue, AppPreferenceAccess& appPreferences)
        : poster_(std::move(queue)), appPreferences_(appPreferences) {}

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  ConsentCallback onDone) override;
    ConsentStatus status() const override { return status_; }
    void LoadConsentForm(ConsentFormCallback onLoaded) override;

    const CallLog& log() const { return log_; }
    // Each of these answers the oldest pending request of its kind and throws std::logic_error
    // if there is none. The status changes when the answer is delivered.
    void CompleteInfoUpdate(ConsentStatus status);
    void FailInfoUpdate(ConsentError error);
    std::shared_ptr<FakeConsentForm> CompleteFormLoad();
    void FailFormLoad(ConsentError error);
    // The user closes the showing form having chosen `purposeConsents`; the status becomes obtained.
    void DismissForm(const std::string& purposeConsents, int gdprApplies);
    void FailFormShow(ConsentError error);

private:
    template <class Callback>
    Callback TakeOldest(std::deque<Callback>& pending, const char* what);
    FakeConsentForm& ShowingForm();

    CallLog log_;
    MainThreadPoster poster_;
    AppPreferenceAccess& appPreferences_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::deque<ConsentCallback> pendingUpdates_;
    std::deque<ConsentFormCallback> pendingLoads_;
    std::shared_ptr<FakeConsentForm> form_;
};

}  // namespace services
