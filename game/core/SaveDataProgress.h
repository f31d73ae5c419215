#pragma once
// Loads the save data of GameConstants::Instance() from the preference key "GameData" once per
// app run, and writes it back whenever the app changes focus, quits or is torn down.

namespace Game {

class SaveDataProgress {
public:
    // True until the save data has been loaded in this app run.
    static inline bool isFirstTime = true;

    // Writes the shared instance under "GameData" as indented JSON. Refused (with a warning)
    // while the stored data has not been loaded, so a default instance never replaces it.
    static void SaveData();
    // Installs the stored save data (or stores the defaults when there is none) and starts the
    // saves on focus change, quit and teardown; does nothing once loaded. Damaged stored text is
    // reported and kept; the defaults stay in use and the next call tries again.
    static void LoadData();
    // Back to not loaded (for tests; the save hooks belong to the test's world).
    static void ResetStatics() { isFirstTime = true; }
};

}  // namespace Game
