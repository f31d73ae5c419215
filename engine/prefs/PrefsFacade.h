#pragma once
// The static preference calls of one namespace, on the current store (PreferenceStore::Current).
// PlayerPrefs and AppPreferences are this with their namespace. Reads always take the caller's
// default, returned when the key is absent or holds another type.

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

template <PrefNamespace NS>
class PrefsFacade {
public:
    static int GetInt(const std::string& key, int defaultValue) { return Store().GetInt(NS, key, defaultValue); }
    static float GetFloat(const std::string& key, float defaultValue) {
        return Store().GetFloat(NS, key, defaultValue);
    }
    static std::string GetString(const std::string& key, const std::string& defaultValue) {
        return Store().GetString(NS, key, defaultValue);
    }
    // The stored value of type T, else `defaultValue`; a value of another type is set aside and
    // reported (PreferenceStore::GetOfType).
    template <class T>
    static T GetOfType(const std::string& key, const T& defaultValue) {
        return std::get<T>(Store().GetOfType(NS, key, PrefValue(defaultValue)));
    }
    // Each write is durable when it returns.
    static void SetInt(const std::string& key, int value) { Store().Set(NS, key, value); }
    static void SetFloat(const std::string& key, float value) { Store().Set(NS, key, value); }
    static void SetString(const std::string& key, const std::string& value) { Store().Set(NS, key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(NS, key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(NS, key); }
    static void DeleteAll() { Store().DeleteAll(NS); }
    // Writes are durable already; this only folds the write-ahead log into the main file.
    static void Save() { Store().Checkpoint(); }
    // Every key with its value, in key order (for the prefs tool and the developer overlay).
    static std::vector<PrefEntry> Entries() { return Store().Entries(NS); }

private:
    static PreferenceStore& Store() { return PreferenceStore::Current(); }
};

}  // namespace engine
