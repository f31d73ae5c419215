#pragma once
// A scope whose preference writes land together in one durable write, or not at all: progress
// and what it pays for are never stored apart, whenever the process ends.

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class PreferenceBatch {
public:
    // Starts a batch on `store` (the current store by default).
    explicit PreferenceBatch(PreferenceStore& store = PreferenceStore::Current());
    // Abandons the writes unless Commit() was called (an exception left the scope).
    ~PreferenceBatch();
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;

    // Keeps the writes; durable on return when this is the outermost batch.
    void Commit();

private:
    PreferenceStore& store_;
    bool ended_ = false;
};

}  // namespace engine
