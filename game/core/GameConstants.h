#pragma once
// The app-wide state every scene reads and writes (chain running, ad cadence and readiness, boosts
// bought for the next run, settings), plus the shared instance that holds the save data.

#include <memory>
#include <vector>

namespace Game {

// The set-up values of GameConstants' per-process fields, kept once.
struct GameConstantsStatics {
    bool IsPlayerMoving = false;
    bool LevelStarted = false;
    int LevelPerAd = 1;
    int midLevelAd = 1;
    bool magnetAd = false;
    bool bonusLevel = false;
    bool revive = false;
    bool canShowAppOpen = true;
    bool isMaxInitialized = false;
    bool isAdmobInitialized = false;
    bool isRewardedAdReady = false;
    bool isInterstitialAdReady = false;
    int memorySize = 1024;
    bool magnetRecieved = false;
    bool shieldRecieved = false;
    float shieldTime = 10;
    int scoreToAdd = 0;
    bool Haptic = false;
    bool Sound = false;
    bool Music = false;
};

class GameConstants {
public:
    // --- per-process state, never saved. The fields name the members of one value, so
    // ResetStatics puts them all back to their set-up values in one assignment.
private:
    static inline GameConstantsStatics statics{};

public:
    static inline bool& IsPlayerMoving = statics.IsPlayerMoving;
    // The current level's run has started (the first drag); cleared by the level set-up. Without it
    // the steering would start the run again on every frame the hand is away from its start.
    static inline bool& LevelStarted = statics.LevelStarted;
    static inline int& LevelPerAd = statics.LevelPerAd;
    static inline int& midLevelAd = statics.midLevelAd;
    static inline bool& magnetAd = statics.magnetAd;
    static inline bool& bonusLevel = statics.bonusLevel;
    static inline bool& revive = statics.revive;
    static inline bool& canShowAppOpen = statics.canShowAppOpen;
    static inline bool& isMaxInitialized = statics.isMaxInitialized;
    static inline bool& isAdmobInitialized = statics.isAdmobInitialized;
    static inline bool& isRewardedAdReady = statics.isRewardedAdReady;
    static inline bool& isInterstitialAdReady = statics.isInterstitialAdReady;
    static inline int& memorySize = statics.memorySize;
    static inline bool& magnetRecieved = statics.magnetRecieved;
    static inline bool& shieldRecieved = statics.shieldRecieved;
    static inline float& shieldTime = statics.shieldTime;
    static inline int& scoreToAdd = statics.scoreToAdd;
    static inline bool& Haptic = statics.Haptic;
    static inline bool& Sound = statics.Sound;
    static inline bool& Music = statics.Music;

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
    // Returns every static field to its set-up value and drops the shared instance (a fresh game).
    static void ResetStatics();

private:
    static inline std::unique_ptr<GameConstants> instance;
};

}  // namespace Game
