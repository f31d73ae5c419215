#pragma once
// One loaded full-screen ad of the direct ad SDK (interstitial or rewarded). Its events are
// raised on the main thread. A destroyed ad raises nothing more.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "services/AdFormat.h"
#include "services/Signal.h"

namespace services {

enum class AdValuePrecision { Unknown, Estimated, PublisherProvided, Precise };

// What one paid impression earned.
struct DirectAdValue {
    std::int64_t valueMicros = 0;  // millionths of the currency unit
    std::string currencyCode;
    AdValuePrecision precision = AdValuePrecision::Unknown;
};

struct DirectAdError {
    int code = 0;
    std::string message;
};

struct DirectReward {
    std::string type;
    double amount = 0;
};

// What the SDK says about the load that produced the ad.
struct DirectResponseInfo {
    std::string text;                // the whole response, as the SDK prints it
    std::string loadedAdSourceName;  // the ad source whose adapter served the ad
};

class DirectAd {
public:
    virtual ~DirectAd() = default;

    Signal<const DirectAdValue&> paid;
    Signal<> impressionRecorded;
    Signal<> clicked;
    Signal<> fullScreenOpened;
    Signal<> fullScreenClosed;
    Signal<const DirectAdError&> fullScreenFailed;

    virtual AdFormat format() const = 0;
    virtual const std::string& unitId() const = 0;
    // True while the ad can still be shown (loaded, not shown yet, not destroyed).
    virtual bool CanShowAd() const = 0;
    // Shows the ad; for a rewarded ad `onReward` runs, on the main thread, once the user earns it.
    virtual void Show(std::function<void(const DirectReward&)> onReward = {}) = 0;
    // Releases the ad; it raises no more events.
    virtual void Destroy() = 0;
    // The response of the load, when the SDK gives one.
    virtual std::optional<DirectResponseInfo> responseInfo() const = 0;
};

}  // namespace services
