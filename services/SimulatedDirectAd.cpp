/*
 * Plays one ad through its life. Show decides between failure and success, Open puts the ad on the
 * stage and pays, and the stage's callback leads to Closed, which ends it. The delayed steps go
 * through the SDK's timers, with the ad held only weakly.
 */
#include "services/SimulatedDirectAd.h"

#include "services/AdStage.h"
#include "services/SimulatedAdControls.h"
#include "services/SimulatedDirectAdSdk.h"

namespace services {

namespace {

constexpr double kOpenDelay = 0.1;

}  // namespace

SimulatedDirectAd::SimulatedDirectAd(SimulatedDirectAdSdk& sdk, AdFormat format, std::string unitId,
                                     DirectResponseInfo response, std::int64_t valueMicros)
    : sdk_(sdk),
      format_(format),
      unitId_(std::move(unitId)),
      response_(std::move(response)),
      valueMicros_(valueMicros) {}

void SimulatedDirectAd::After(double seconds, std::function<void()> work) {
    // The weak owner covers an ad that is gone, so the bare `this` is not used then; the flag
    // covers one that was destroyed but is still referenced.
    sdk_.After(seconds, weak_from_this(), [this, work = std::move(work)] {
        if (!destroyed_) work();
    });
}

void SimulatedDirectAd::Show(std::function<void(const DirectReward&)> onReward) {
    // An ad shows once: a second Show, or one after Destroy, returns without raising an event.
    if (!CanShowAd()) return;
    shown_ = true;
    onReward_ = std::move(onReward);
    // The outcome is settled here, not when the delay ends. A forced failure short-circuits the
    // test and uses up no random draw.
    const bool fails = sdk_.controls_.failNextDisplay || sdk_.Chance(sdk_.settings_.format(format_).displayFailureRate);
    sdk_.controls_.failNextDisplay = false;
    After(kOpenDelay, [this, fails] {
        if (fails)
            fullScreenFailed.Raise(DirectAdError{1, "Ad failed to show."});
        else
            Open();
    });
}

void SimulatedDirectAd::Open() {
    const AdFormatSimulation& s = sdk_.settings_.format(format_);
    sdk_.showing_ = weak_from_this();
    std::weak_ptr<SimulatedDirectAd> self = weak_from_this();
    sdk_.stage_.Present({format_, response_.loadedAdSourceName, s.duration, s.closeAfter, [this, self](bool watched) {
                             // The stage may call back after the ad is gone, so this test must
                             // come before `this` is used. The zero delay then moves Closed out of
                             // the stage's own call.
                             if (self.expired()) return;
                             After(0, [this, watched] { Closed(watched); });
                         }});
    fullScreenOpened.Raise();
    impressionRecorded.Raise();
    Pay();
    if (format_ == AdFormat::Rewarded && sdk_.controls_.closeNextRewardedEarly) {
        sdk_.controls_.closeNextRewardedEarly = false;
        After(kSimulatedEarlyClose, [this] {
            // The ad may have closed during the delay, so the stage is closed only if this one is
            // still showing.
            if (sdk_.showing_.lock().get() == this) sdk_.stage_.Close();
        });
    }
}

void SimulatedDirectAd::Closed(bool watched) {
    if (sdk_.showing_.lock().get() == this) sdk_.showing_.reset();
    if (format_ == AdFormat::Rewarded && watched && onReward_) onReward_(DirectReward{"coins", 1});
    fullScreenClosed.Raise();
}

void SimulatedDirectAd::Pay() { paid.Raise(DirectAdValue{valueMicros_, "USD", AdValuePrecision::Precise}); }

}  // namespace services
