#pragma once
// The app-wide state every scene reads and writes (chain running, ad cadence and readiness, boosts
// bought for the next run, settings), plus the shared instance that holds the save data.

#include <memory>
#include <vector>

namespace Game {

class GameConstants {
public:
    // --- per-process state: set-up values below, never saved
    static inline bool IsPlayerMoving = false;
    static inline int LevelPerAd = 1;
    static inline int midLevelAd = 1;
    static inline bool magnetAd = false;
    static inline bool bonusLevel = false;
    static inline bool revive = false;
    static inline bool canShowAppOpen = true;
    static inline bool isMaxInitialized = false;
    static inline bool isAdmobInitialized = false;
    static inline bool isRewardedAdReady = false;
    static inline bool isInterstitialAdReady = false;
    static inline int memorySize = 1024;
    static inline bool magnetRecieved = false;
    static inline bool shieldRecieved = false;
    static inline float shieldTime = 10;
    static inline int scoreToAdd = 0;
    static inline bool Haptic = false;
    static inline bool Sound = false;
    static inline bool Music = false;

    // --- the save data of the shared instance
    bool AdsRemoved = false;
    std::vector<int> UnlockedItems;
    int Counter = 0;

    // The shared instance, made with default values on first use; never null. A reference taken
    // here is good until the next SetInstance.
    static GameConstants& Instance();
    // Replaces the shared instance (the loaded save data is installed this way).
    static void SetInstance(GameConstants value);

    // Resets the state of one app run, taking the tuning values from the preference store.
    static void InitializeConstants();
    // Returns every static field to its set-up value and drops the shared instance (for tests).
    static void ResetStatics();

private:
    static inline std::unique_ptr<GameConstants> instance;
};

}  // namespace Game
