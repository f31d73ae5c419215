#include "game/core/SaveDataListener.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/core/SaveDataProgress.h"

namespace Game {

void SaveDataListener::OnApplicationFocus(bool) {
    if (!SaveDataProgress::isFirstTime) SaveDataProgress::SaveData();
}

void SaveDataListener::OnApplicationQuit() {
    if (!SaveDataProgress::isFirstTime) SaveDataProgress::SaveData();
}

// The app being unloaded: the last chance to store what the hub changed since the last focus change.
void SaveDataListener::OnDestroy() {
    if (!SaveDataProgress::isFirstTime && engine::PreferenceStore::HasCurrent()) SaveDataProgress::SaveData();
}

}  // namespace Game
