#pragma once
// App preferences held in memory, for tests and for runs that keep nothing on disk.

#include <map>
#include <string>
#include <variant>

#include "services/AppPreferenceAccess.h"

namespace services {

class InMemoryAppPreferences : public AppPreferenceAccess {
public:
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) const { return values_.contains(key); }

private:
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace services
