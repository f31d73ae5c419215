#pragma once
// A consent form of FakeConsentService: records that it was shown and keeps the dismissal
// callback for the service to run when the test dismisses the form.

#include "services/CallLog.h"
#include "services/ConsentService.h"

namespace services {

class FakeConsentForm : public ConsentForm {
public:
    explicit FakeConsentForm(CallLog& log) : log_(log) {}

    void Show(ConsentCallback onDismissed) override;
    bool shown() const { return shown_; }
    // The dismissal callback of the last Show, handed over once; throws std::logic_error if the
    // form is not showing.
    ConsentCallback TakeDismissal();

private:
    CallLog& log_;
    ConsentCallback onDismissed_;
    bool shown_ = false;
};

}  // namespace services
