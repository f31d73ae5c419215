/*
 * Ties a store batch to a scope: construction begins it, and Commit or the destructor ends it.
 */
#include "engine/prefs/PreferenceBatch.h"

#include "engine/core/Debug.h"

namespace engine {

PreferenceBatch::PreferenceBatch(PreferenceStore& store) : store_(store) { store_.BeginBatch(); }

PreferenceBatch::~PreferenceBatch() {
    if (ended_) return;
    try {
        store_.EndBatch(false);
    } catch (const PreferenceError& e) {
        Debug::LogError(std::string("Preferences: could not abandon a batch: ") + e.what());
    }
}

void PreferenceBatch::Commit() {
    // Set first, so a throwing commit is not ended again by the destructor.
    ended_ = true;
    store_.EndBatch(true);
}

}  // namespace engine
