/*
 * Queues the game's consent requests and lets the test answer them later, updates and form loads
 * each in their own first-in, first-out queue. An answer takes its callback out of the queue at
 * once and posts a closure that runs it at the next drain. Because the callback is taken while the
 * closure is being built, an answer with nothing pending throws in the test's own call, not during
 * the drain. Dismissing or failing a form needs a completed load and then a Show on that form.
 */
#include "services/FakeConsentService.h"

#include <stdexcept>

namespace services {

namespace {

std::string Text(DebugGeography g) {
    switch (g) {
        case DebugGeography::Disabled: return "disabled";
        case DebugGeography::Eea: return "eea";
        case DebugGeography::NotEea: return "not_eea";
    }
    // Reached only by a value outside the enumerators, which then reads as disabled.
    return "disabled";
}

}  // namespace

void FakeConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                                  ConsentCallback onDone) {
    std::vector<std::string> args;
    // Without debug settings the call is recorded with no arguments; with geography Eea and ids
    // "a" and "b" it is recorded as {"eea", "a", "b"}.
    if (parameters.debugSettings) {
        args.push_back(Text(parameters.debugSettings->geography));
        for (const std::string& id : parameters.debugSettings->testDeviceHashedIds) args.push_back(id);
    }
    log_.Record("RequestConsentInfoUpdate", std::move(args));
    pendingUpdates_.push_back(std::move(onDone));
}

void FakeConsentService::LoadConsentForm(ConsentFormCallback onLoaded) {
    log_.Record("LoadConsentForm");
    pendingLoads_.push_back(std::move(onLoaded));
}

template <class Callback>
Callback FakeConsentService::TakeOldest(std::deque<Callback>& pending, const char* what) {
    if (pending.empty()) throw std::logic_error(std::string("no ") + what + " is pending");
    Callback c = std::move(pending.front());
    pending.pop_front();
    return c;
}

void FakeConsentService::CompleteInfoUpdate(ConsentStatus status) {
    poster_.Post([this, status, done = TakeOldest(pendingUpdates_, "consent information update")] {
        // Set before the callback runs, so a handler that asks for status() already sees the new
        // value.
        status_ = status;
        done(std::nullopt);
    });
}

void FakeConsentService::FailInfoUpdate(ConsentError error) {
    poster_.Post([error, done = TakeOldest(pendingUpdates_, "consent information update")] { done(error); });
}

std::shared_ptr<FakeConsentForm> FakeConsentService::CompleteFormLoad() {
    form_ = std::make_shared<FakeConsentForm>(log_);
    poster_.Post(
        [form = form_, done = TakeOldest(pendingLoads_, "consent form load")] { done(form, std::nullopt); });
    return form_;
}

void FakeConsentService::FailFormLoad(ConsentError error) {
    poster_.Post([error, done = TakeOldest(pendingLoads_, "consent form load")] { done(nullptr, error); });
}

FakeConsentForm& FakeConsentService::ShowingForm() {
    if (!form_) throw std::logic_error("no consent form was loaded");
    return *form_;
}

void FakeConsentService::DismissForm(const std::string& purposeConsents, int gdprApplies) {
    // The preferences and the status are written inside the posted closure and ahead of the
    // callback, so the game sees none of them before the drain and all of them in its handler.
    poster_.Post([this, purposeConsents, gdprApplies, done = ShowingForm().TakeDismissal()] {
        appPreferences_.SetString(kTcfPurposeConsentsKey, purposeConsents);
        appPreferences_.SetInt(kTcfGdprAppliesKey, gdprApplies);
        status_ = ConsentStatus::Obtained;
        done(std::nullopt);
    });
}

void FakeConsentService::FailFormShow(ConsentError error) {
    poster_.Post([error, done = ShowingForm().TakeDismissal()] { done(error); });
}

}  // namespace services
