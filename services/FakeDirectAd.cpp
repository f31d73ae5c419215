/*
 * Turns the test's calls into ad events that are posted to the main-thread queue. Life is checked
 * twice: RequireAlive throws if the ad is already destroyed when the test calls, and the posted
 * closure silently drops the event if the ad is destroyed before the drain.
 */
#include "services/FakeDirectAd.h"

#include <stdexcept>

namespace services {

FakeDirectAd::FakeDirectAd(std::shared_ptr<MainThreadQueue> queue, AdFormat format, std::string unitId,
                           std::optional<DirectResponseInfo> response)
    : poster_(std::move(queue)),
      format_(format),
      unitId_(std::move(unitId)),
      response_(std::move(response)) {}

void FakeDirectAd::Show(std::function<void(const DirectReward&)> onReward) {
    // Counted even for a repeated Show; from the first one on, CanShowAd() answers false.
    ++showCount_;
    onReward_ = std::move(onReward);
}

void FakeDirectAd::RequireAlive(const char* what) const {
    if (destroyed_)
        throw std::logic_error(std::string(what) + " on a destroyed " + FormatLabel(format_) + " ad");
}

// The decayed parameter types keep Args from being deduced from the arguments, so the signal alone
// fixes them. The arguments are copied into the closure, but the ad and its signal are not, so the
// ad object must still exist at the drain.
template <class... Args>
void FakeDirectAd::Deliver(Signal<Args...>& signal, std::decay_t<Args>... args) {
    poster_.Post([this, &signal, args...] {
        if (!destroyed_) signal.Raise(args...);
    });
}

void FakeDirectAd::Open() {
    RequireAlive("Open");
    Deliver(fullScreenOpened);
}

void FakeDirectAd::Close() {
    RequireAlive("Close");
    Deliver(fullScreenClosed);
}

void FakeDirectAd::FailToOpen(DirectAdError error) {
    RequireAlive("FailToOpen");
    Deliver(fullScreenFailed, std::move(error));
}

void FakeDirectAd::Earn(DirectReward reward) {
    RequireAlive("Earn");
    // Checked at the call, so a missing handler fails in the test itself; the handler is then read
    // from the member at delivery.
    if (!onReward_) throw std::logic_error("Earn on an ad shown without a reward handler");
    poster_.Post([this, reward = std::move(reward)] {
        if (!destroyed_) onReward_(reward);
    });
}

void FakeDirectAd::Pay(std::int64_t valueMicros, const std::string& currencyCode,
                       AdValuePrecision precision) {
    RequireAlive("Pay");
    Deliver(paid, DirectAdValue{valueMicros, currencyCode, precision});
}

void FakeDirectAd::RecordImpression() {
    RequireAlive("RecordImpression");
    Deliver(impressionRecorded);
}

void FakeDirectAd::Click() {
    RequireAlive("Click");
    Deliver(clicked);
}

}  // namespace services
