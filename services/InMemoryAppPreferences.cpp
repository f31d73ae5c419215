/*
 * Keeps each preference as one map entry holding an int or a string; a getter returns the default
 * when the key is missing or holds the other type.
 */
#include "services/InMemoryAppPreferences.h"

namespace services {

std::string InMemoryAppPreferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : defaultValue;
}

int InMemoryAppPreferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : defaultValue;
}

void InMemoryAppPreferences::SetString(const std::string& key, const std::string& value) {
    // Replaces the type too: after SetInt("a", 5) and SetString("a", "x"), GetInt("a", 7) returns
    // 7.
    values_[key] = value;
}

void InMemoryAppPreferences::SetInt(const std::string& key, int value) { values_[key] = value; }

}  // namespace services
