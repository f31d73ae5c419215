#pragma once
// The device's app preferences as outside components see them: the consent form writes the IAB
// TCF values here and the direct ad SDK reads them back. Separate from the game's own PlayerPrefs.
// Reads take the caller's default, returned when the key is absent or holds the other type.

#include <string>

namespace services {

class AppPreferenceAccess {
public:
    virtual ~AppPreferenceAccess() = default;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
};

}  // namespace services
