#pragma once
// The consent component: asks whether privacy consent is needed, loads and shows its form, and
// leaves the user's choices in the device's app preferences as IAB TCF values. Every callback
// runs on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

// Keys the consent form writes into the device's app preferences.
inline constexpr const char* kTcfPurposeConsentsKey =
    "IABTCF_PurposeConsents";                                            // text of '0'/'1', one per purpose
inline constexpr const char* kTcfGdprAppliesKey = "IABTCF_gdprApplies";  // integer

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
enum class DebugGeography { Disabled, Eea, NotEea };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    std::optional<ConsentDebugSettings> debugSettings;  // none: the device's real geography
};

struct ConsentError {
    int code = 0;
    std::string message;
};

// Runs with the error, or none on success.
using ConsentCallback = std::function<void(std::optional<ConsentError>)>;

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // Shows the form; `onDismissed` runs once the user has closed it, after the TCF values are written.
    virtual void Show(ConsentCallback onDismissed) = 0;
};

// The loaded form, or none with the error.
using ConsentFormCallback =
    std::function<void(std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error)>;

class ConsentService {
public:
    virtual ~ConsentService() = default;

    // Asks whether consent is needed here; `status()` is current when `onDone` runs.
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          ConsentCallback onDone) = 0;
    virtual ConsentStatus status() const = 0;
    virtual void LoadConsentForm(ConsentFormCallback onLoaded) = 0;
};

}  // namespace services
