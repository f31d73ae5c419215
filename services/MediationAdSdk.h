#pragma once
// The ad mediation SDK: one key, five formats, each with its own events. Every event is raised on
// the main thread (implementations post them to a MainThreadQueue); the same handler subscribed
// twice runs twice. Interstitial, rewarded and app-open ads are loaded and shown; the banner and
// the MREC are views the SDK loads and refreshes itself.

#include <array>
#include <string>

#include "services/AdFormat.h"
#include "services/Signal.h"

namespace services {

// What the SDK tells about the ad behind an event.
struct MediationAdInfo {
    std::string adUnitId;
    std::string adFormat;     // FormatLabel of the format
    std::string networkName;  // the network that served the ad
    std::string placement;    // empty when the ad was shown without one
    double revenue = 0;       // US dollars, for a paid impression
};

struct MediationError {
    int code = 0;
    std::string message;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

// Events of one format. A format raises only those that apply to it (views are never displayed
// or hidden; only rewarded ads reward).
struct MediationAdEvents {
    Signal<const std::string&, const MediationAdInfo&> loaded;
    Signal<const std::string&, const MediationError&> loadFailed;
    Signal<const std::string&, const MediationAdInfo&> displayed;
    Signal<const std::string&, const MediationError&, const MediationAdInfo&> displayFailed;
    Signal<const std::string&, const MediationAdInfo&> clicked;
    Signal<const std::string&, const MediationAdInfo&> hidden;
    Signal<const std::string&, const MediationAdInfo&> revenuePaid;
    Signal<const std::string&, const MediationReward&, const MediationAdInfo&> rewardReceived;
};

enum class AdViewPosition { BottomCenter, Centered };

struct AdColor {
    float r = 0, g = 0, b = 0, a = 1;
};

class MediationAdSdk {
public:
    virtual ~MediationAdSdk() = default;

    // Raised each time the SDK reports that it has initialised.
    Signal<> initialized;
    // The events of one format.
    MediationAdEvents& events(AdFormat f) { return events_[std::size_t(f)]; }

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Starts the SDK; `initialized` is raised when it is ready.
    virtual void InitializeSdk() = 0;

    // Full-screen formats (interstitial, rewarded, app-open).
    // Starts loading the unit; `loaded` or `loadFailed` follows.
    virtual void LoadAd(AdFormat f, const std::string& unitId) = 0;
    // True when the unit holds a loaded ad not yet shown.
    virtual bool IsAdReady(AdFormat f, const std::string& unitId) const = 0;
    // Shows the unit's loaded ad, without placement or custom data.
    virtual void ShowAd(AdFormat f, const std::string& unitId) = 0;

    // View formats (banner, MREC).
    // Creates the unit's view, hidden, at `position`; the SDK starts loading it.
    virtual void CreateAdView(AdFormat f, const std::string& unitId, AdViewPosition position) = 0;
    virtual void SetAdViewBackgroundColor(AdFormat f, const std::string& unitId, AdColor color) = 0;
    // Lets the SDK reload the view's ad on its own schedule.
    virtual void StartAdViewAutoRefresh(AdFormat f, const std::string& unitId) = 0;
    virtual void ShowAdView(AdFormat f, const std::string& unitId) = 0;
    virtual void HideAdView(AdFormat f, const std::string& unitId) = 0;

private:
    std::array<MediationAdEvents, kAllAdFormats.size()> events_;
};

}  // namespace services
