#pragma once
// An ad handed out by SimulatedDirectAdSdk. Shown, it may fail to open; else it opens on the
// AdStage, records its impression and pays, and a rewarded ad earns its reward only when watched
// to the end. A destroyed ad raises nothing more. It must not outlive its SDK while shown.

#include <memory>
#include <optional>
#include <string>

#include "services/DirectAd.h"

namespace services {

class SimulatedDirectAdSdk;

class SimulatedDirectAd : public DirectAd, public std::enable_shared_from_this<SimulatedDirectAd> {
public:
    SimulatedDirectAd(SimulatedDirectAdSdk& sdk, AdFormat format, std::string unitId, DirectResponseInfo response,
                      std::int64_t valueMicros);

    AdFormat format() const override { return format_; }
    const std::string& unitId() const override { return unitId_; }
    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    void Show(std::function<void(const DirectReward&)> onReward = {}) override;
    void Destroy() override { destroyed_ = true; }
    std::optional<DirectResponseInfo> responseInfo() const override { return response_; }

    // Raises one more paid impression, as the SDK does when it pays now.
    void Pay();

private:
    void Open();
    void Closed(bool watched);
    // Runs `work` after `seconds` unless the ad is destroyed by then.
    void After(double seconds, std::function<void()> work);

    SimulatedDirectAdSdk& sdk_;
    AdFormat format_;
    std::string unitId_;
    DirectResponseInfo response_;
    std::int64_t valueMicros_;
    std::function<void(const DirectReward&)> onReward_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace services
