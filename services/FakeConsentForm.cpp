/*
 * Holds one dismissal callback between Show and TakeDismissal; the shown flag guards the
 * hand-over, so a second take throws until the next Show.
 */
#include "services/FakeConsentForm.h"

#include <stdexcept>

namespace services {

void FakeConsentForm::Show(ConsentCallback onDismissed) {
    log_.Record("ShowForm");
    shown_ = true;
    onDismissed_ = std::move(onDismissed);
}

ConsentCallback FakeConsentForm::TakeDismissal() {
    if (!shown_) throw std::logic_error("the consent form is not showing");
    shown_ = false;
    return std::move(onDismissed_);
}

}  // namespace services
