#pragma once
// Every preference key of the game with its type and default, so that each reader agrees on
// both: prefs::Coins.Get(), prefs::Level.Set(2). A key whose readers pass different defaults has
// one constant per reader, named after it. Nothing is cached: every call goes to the store. A stored
// value of another type is set aside and reported, and the default is read.

#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace Game::prefs {

template <class T>
struct Pref;

template <>
struct Pref<int> {
    const char* key;
    int defaultValue;
    int Get() const { return engine::PlayerPrefs::GetOfType(key, defaultValue); }
    void Set(int value) const { engine::PlayerPrefs::SetInt(key, value); }
    void Delete() const { engine::PlayerPrefs::DeleteKey(key); }
};

template <>
struct Pref<float> {
    const char* key;
    float defaultValue;
    float Get() const { return engine::PlayerPrefs::GetOfType(key, defaultValue); }
    void Set(float value) const { engine::PlayerPrefs::SetFloat(key, value); }
    void Delete() const { engine::PlayerPrefs::DeleteKey(key); }
};

template <>
struct Pref<std::string> {
    const char* key;
    const char* defaultValue;
    std::string Get() const { return engine::PlayerPrefs::GetOfType(key, std::string(defaultValue)); }
    void Set(const std::string& value) const { engine::PlayerPrefs::SetString(key, value); }
    void Delete() const { engine::PlayerPrefs::DeleteKey(key); }
};

using IntPref = Pref<int>;
using FloatPref = Pref<float>;
using StringPref = Pref<std::string>;

// --- progress and economy
inline constexpr IntPref Level{"Level", 1};
inline constexpr IntPref Restart{"Restart", -1};
inline constexpr IntPref BonuslvlPlayed{"BonuslvlPlayed", 0};
inline constexpr IntPref Coins{"Coins", 100};
// Coins promised with a win or a daily claim and not yet paid into "Coins" (OwedPayout).
inline constexpr IntPref OwedCoins{"OwedCoins", 0};
inline constexpr IntPref SpeedPrice{"SpeedPrice", 40};
inline constexpr IntPref ScorePrice{"ScorePrice", 40};
inline constexpr IntPref ShieldPrice{"ShieldPrice", 40};
inline constexpr IntPref FirstMagnet{"FirstMagnet", 1};
inline constexpr IntPref StoreTutorial{"StoreTutorial", 0};
inline constexpr IntPref CanShowTutorial{"CanShowTutorial", 1};
// The store's price step; the level flow reads the same key as the store tutorial's coin threshold.
inline constexpr IntPref ShapePriceInStore{"ShapePrice", 1};
inline constexpr IntPref ShapePriceInLevelFlow{"ShapePrice", 2500};
inline constexpr StringPref Shapes{"Shapes", "000000"};
inline constexpr StringPref Hands{"Hands", "000000"};
inline constexpr IntPref SelectedShape{"SelectedShape", 0};
inline constexpr IntPref SelectedHand{"SelectedHand", 0};
inline constexpr IntPref Shape{"Shape", 5};
inline constexpr IntPref Hand{"Hand", 5};
inline constexpr IntPref UnlockIndexInStore{"UnlockIndex", 0};
inline constexpr IntPref UnlockIndexInShapeUnlock{"UnlockIndex", 6};
inline constexpr IntPref UnlockHandIndexInStore{"UnlockHandIndex", 0};
inline constexpr IntPref UnlockHandIndexInShapeUnlock{"UnlockHandIndex", 6};
inline constexpr IntPref UnlockingHand{"UnlockingHand", 0};
inline constexpr FloatPref Render{"Render", 1.0f};
// Never written: the name panel's box update always gets 0, the chain's level set-up always 1.
inline constexpr IntPref SelectedBoxInNamePanel{"SelectedBox", 0};
inline constexpr IntPref SelectedBoxInLevelSetup{"SelectedBox", 1};
inline constexpr StringPref PlayerName{"PlayerName", ""};
// The save data; absent until first saved (SaveDataProgress reads and writes it).
inline constexpr const char* GameData = "GameData";

// --- settings
inline constexpr IntPref Haptic{"Haptic", 1};
inline constexpr IntPref Sound{"Sound", 1};
inline constexpr IntPref Music{"Music", 1};
inline constexpr IntPref policy{"policy", 0};

// --- tuning values mirrored from the remote configuration
inline constexpr IntPref LevelPerAd{"LevelPerAd", 1};
inline constexpr IntPref MidLevelAd{"MidLevelAd", 1};
inline constexpr IntPref AdmobMemoryLimit{"AdmobMemoryLimit", 1024};
inline constexpr IntPref Internet_Must{"Internet_Must", 1};
inline constexpr IntPref Mrec_Ad{"Mrec_Ad", 1};
inline constexpr IntPref InGameAd{"InGameAd", 0};
inline constexpr IntPref Game_Setting{"Game_Setting", 0};
inline constexpr IntPref Move_Camera{"Move_Camera", 0};
inline constexpr IntPref ShowMaxAdsInBoot{"ShowMaxAds", 1};
inline constexpr IntPref ShowMaxAdsInRemoteConfig{"ShowMaxAds", 0};
inline constexpr IntPref Notification_Time{"Notification_Time", 24};
inline constexpr StringPref Note_title{"Note_title", "Glimmerbake"};
inline constexpr StringPref Note_desc{"Note_desc", "Time to decorate your donuts"};
inline constexpr StringPref Version_Number{"Version_Number", ""};
// Ad unit keys: their defaults are deployment settings, passed by each reader.
inline constexpr const char* Banner_High = "Banner_High";
inline constexpr const char* Banner_Med = "Banner_Med";
inline constexpr const char* Banner_Low = "Banner_Low";
inline constexpr const char* Inter_High = "Inter_High";
inline constexpr const char* Inter_Med = "Inter_Med";
inline constexpr const char* Inter_Low = "Inter_Low";
inline constexpr const char* Reward_High = "Reward_High";
inline constexpr const char* Reward_Med = "Reward_Med";
inline constexpr const char* Reward_Low = "Reward_Low";
// Read and never written, so they always give their defaults.
inline constexpr IntPref MaxAdmob_Impression{"MaxAdmob_Impression", 1};
inline constexpr IntPref Coin{"Coin", 100};

// --- daily reward calendar
inline constexpr IntPref RewardDay{"RewardDay", 0};
inline constexpr IntPref LastReward{"LastReward", 0};
// Absent until the first claim; round-trip date-time text.
inline constexpr const char* LastRewardTime = "LastRewardTime";
inline constexpr IntPref DebugTime{"DebugTime", 0};

}  // namespace Game::prefs
