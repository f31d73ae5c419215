#pragma once
// The direct ad SDK: initialise, then load interstitial and rewarded ads by unit id. Results
// arrive on the main thread. It also gives read access to the device's app preferences, where
// its consent component left the IAB TCF values.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/AppPreferenceAccess.h"
#include "services/DirectAd.h"

namespace services {

// The result of a load: an ad, or an error, or (rarely) neither.
using DirectLoadCallback =
    std::function<void(std::shared_ptr<DirectAd> ad, std::optional<DirectAdError> error)>;

class DirectAdSdk {
public:
    virtual ~DirectAdSdk() = default;

    // Starts the SDK; `onComplete` runs on the main thread when it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Loads an interstitial or rewarded ad of `unitId` with a default request.
    virtual void Load(AdFormat f, const std::string& unitId, DirectLoadCallback onResult) = 0;
    // The device's app preferences, read-only.
    virtual const AppPreferenceAccess& appPreferences() const = 0;
};

}  // namespace services
