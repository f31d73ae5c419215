#pragma once
// An ad handed out by FakeDirectAdSdk. The test plays the ad's part (open, earn, pay, close...);
// each event reaches the game's handlers at the next drain of the main-thread queue. Events of a
// destroyed ad, or a reward of an ad shown without a reward handler, throw std::logic_error.

#include <memory>
#include <optional>
#include <string>

#include "services/DirectAd.h"
#include "services/MainThreadPoster.h"

namespace services {

class FakeDirectAd : public DirectAd {
public:
    FakeDirectAd(std::shared_ptr<MainThreadQueue> queue, AdFormat format, std::string unitId,
                 std::optional<DirectResponseInfo> response);

    AdFormat format() const override { return format_; }
    const std::string& unitId() const override { return unitId_; }
    bool CanShowAd() const override { return canShow && showCount_ == 0 && !destroyed_; }
    void Show(std::function<void(const DirectReward&)> onReward = {}) override;
    void Destroy() override { destroyed_ = true; }
    std::optional<DirectResponseInfo> responseInfo() const override { return response_; }

    // What the SDK answers to CanShowAd while the ad is unshown and alive.
    bool canShow = true;
    int showCount() const { return showCount_; }
    bool destroyed() const { return destroyed_; }

    // --- the ad's side, each delivered at the next drain
    void Open();
    void Close();
    void FailToOpen(DirectAdError error);
    void Earn(DirectReward reward);
    void Pay(std::int64_t valueMicros, const std::string& currencyCode,
             AdValuePrecision precision = AdValuePrecision::Precise);
    void RecordImpression();
    void Click();

private:
    // Raises `signal` with `args` at the next drain, unless the ad is destroyed by then.
    template <class... Args>
    void Deliver(Signal<Args...>& signal, std::decay_t<Args>... args);
    void RequireAlive(const char* what) const;

    MainThreadPoster poster_;
    AdFormat format_;
    std::string unitId_;
    std::optional<DirectResponseInfo> response_;
    std::function<void(const DirectReward&)> onReward_;
    int showCount_ = 0;
    bool destroyed_ = false;
};

}  // namespace services
