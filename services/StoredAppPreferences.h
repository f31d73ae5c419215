#pragma once
// The device's app preferences the product runs on: the app-preferences namespace of the
// preference store, so what the consent form writes survives a restart.

#include "engine/prefs/AppPreferences.h"
#include "services/AppPreferenceAccess.h"

namespace services {

class StoredAppPreferences : public AppPreferenceAccess {
public:
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
        return engine::AppPreferences::GetString(key, defaultValue);
    }
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        return engine::AppPreferences::GetInt(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override {
        engine::AppPreferences::SetString(key, value);
    }
    void SetInt(const std::string& key, int value) override { engine::AppPreferences::SetInt(key, value); }
};

}  // namespace services
