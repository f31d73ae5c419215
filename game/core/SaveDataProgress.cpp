/*
 * Moves the save data between the shared GameConstants instance and the preference store.
 * isFirstTime links the two directions: until a load succeeds, SaveData will not overwrite stored
 * data and the listener's hooks save nothing. LoadData clears the flag as its last step.
 */
#include "game/core/SaveDataProgress.h"

#include <string>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/core/GameDataJson.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveDataListener.h"

namespace Game {

namespace {

void ListenForSaves() {
    engine::World& world = engine::World::Current();
    // One listener per world is enough; a second would write every save twice.
    if (world.FindObjectOfType<SaveDataListener>(true)) return;
    engine::GameObject& holder = world.CreateGameObject("SaveDataProgress");
    holder.AddComponent<SaveDataListener>();
    world.DontDestroyOnLoad(holder);
}

// The stored save text; a value of another type is damage like any other.
std::string StoredText() {
    auto stored = engine::PreferenceStore::Current().Get(engine::PrefNamespace::PlayerPrefs, prefs::GameData);
    // get_if yields null for a value of another type, so both that and an absent value reach the
    // throw.
    if (const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr) return *text;
    throw GameDataError("the stored value is a number, not text");
}

}  // namespace

void SaveDataProgress::SaveData() {
    if (isFirstTime && engine::PlayerPrefs::HasKey(prefs::GameData)) {
        engine::Debug::LogWarning(std::string("Save data not written: \"") + prefs::GameData +
                                  "\" holds data that has not been loaded yet.");
        return;
    }
    engine::PlayerPrefs::SetString(prefs::GameData, GameDataJson::Write(GameConstants::Instance()));
    engine::Debug::Log("Data Saved.");
}

void SaveDataProgress::LoadData() {
    if (!isFirstTime) return;
    if (engine::PlayerPrefs::HasKey(prefs::GameData)) {
        try {
            // Read finishes before SetInstance runs, so damaged text leaves the current instance
            // in place.
            GameConstants::SetInstance(GameDataJson::Read(StoredText()));
        } catch (const GameDataError& e) {
            engine::Debug::LogError(std::string("Could not load the save data under \"") + prefs::GameData +
                                    "\": " + e.what() + ". The stored text is kept; going on with defaults.");
            // Leaves isFirstTime true and adds no listener, which keeps the damaged text from
            // being overwritten and lets a later call retry.
            return;
        }
        engine::Debug::Log("Data Loaded.");
    } else {
        // Passes SaveData's guard although isFirstTime is still true, because the key does not
        // exist yet.
        SaveData();
    }
    ListenForSaves();
    isFirstTime = false;
}

}  // namespace Game
