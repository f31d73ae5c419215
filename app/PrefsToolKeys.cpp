/*
 * Answers which type and which defaults belong to a preference key, from a table built out of the
 * game's own pref constants. The overload of Add chosen by each constant's C++ type sets the type
 * name, and the defaults gather per key string. The table is filled on the first lookup and never
 * changes afterwards; both public functions go through Find and return copies.
 */
#include "app/PrefsToolKeys.h"

#include <algorithm>
#include <map>

#include "game/core/PrefKeys.h"

namespace app {

namespace {

namespace prefs = Game::prefs;

// `defaults` holds distinct values in the order they were added, and stays empty for a key without
// a fixed default.
struct KnownKey {
    std::string type;
    std::vector<engine::PrefValue> defaults;
};
using KnownKeys = std::map<std::string, KnownKey>;

// Keeps a repeated default from making a key look ambiguous: RunPrefsTool prints a default only
// when there is exactly one. Values compare with their type, so int 0 and float 0 would count as
// two.
void AddDefault(KnownKey& known, engine::PrefValue value) {
    if (std::find(known.defaults.begin(), known.defaults.end(), value) == known.defaults.end())
        known.defaults.push_back(std::move(value));
}

// operator[] creates the entry at the first mention, so constants sharing a key string collect
// their defaults in one entry, while the type is that of the last one added.
void Add(KnownKeys& keys, const prefs::IntPref& p) {
    keys[p.key].type = "int";
    AddDefault(keys[p.key], p.defaultValue);
}
void Add(KnownKeys& keys, const prefs::FloatPref& p) {
    keys[p.key].type = "float";
    AddDefault(keys[p.key], p.defaultValue);
}
void Add(KnownKeys& keys, const prefs::StringPref& p) {
    keys[p.key].type = "string";
    AddDefault(keys[p.key], std::string(p.defaultValue));
}
// A string key whose readers pass no fixed default.
void Add(KnownKeys& keys, const char* key) { keys[key].type = "string"; }

const KnownKeys& Known() {
    static const KnownKeys kKnown = [] {
        KnownKeys keys;
        // Calls Add once per argument, left to right. A constant left out of these lists is
        // treated as a key the game does not read: any type can be set for it, and a get finds no
        // default.
        auto add = [&keys](const auto&... p) { (Add(keys, p), ...); };
        add(prefs::Level, prefs::Restart, prefs::BonuslvlPlayed, prefs::Coins, prefs::OwedCoins, prefs::SpeedPrice,
            prefs::ScorePrice, prefs::ShieldPrice, prefs::FirstMagnet, prefs::StoreTutorial, prefs::CanShowTutorial,
            prefs::ShapePriceInStore, prefs::ShapePriceInLevelFlow, prefs::Shapes, prefs::Hands, prefs::SelectedShape,
            prefs::SelectedHand, prefs::Shape, prefs::Hand, prefs::UnlockIndexInStore, prefs::UnlockIndexInShapeUnlock,
            prefs::UnlockHandIndexInStore, prefs::UnlockHandIndexInShapeUnlock, prefs::UnlockingHand, prefs::Render,
            prefs::SelectedBoxInNamePanel, prefs::SelectedBoxInLevelSetup, prefs::PlayerName, prefs::GameData);
        add(prefs::Haptic, prefs::Sound, prefs::Music, prefs::policy);
        add(prefs::LevelPerAd, prefs::MidLevelAd, prefs::AdmobMemoryLimit, prefs::Internet_Must, prefs::Mrec_Ad,
            prefs::InGameAd, prefs::Game_Setting, prefs::Move_Camera, prefs::ShowMaxAdsInBoot,
            prefs::ShowMaxAdsInRemoteConfig, prefs::Notification_Time, prefs::Note_title, prefs::Note_desc,
            prefs::Version_Number, prefs::Banner_High, prefs::Banner_Med, prefs::Banner_Low, prefs::Inter_High,
            prefs::Inter_Med, prefs::Inter_Low, prefs::Reward_High, prefs::Reward_Med, prefs::Reward_Low,
            prefs::MaxAdmob_Impression, prefs::Coin);
        add(prefs::RewardDay, prefs::LastReward, prefs::LastRewardTime, prefs::DebugTime);
        return keys;
    }();
    return kKnown;
}

// The pointer stays valid after the call because it points into the static table; null means the
// key is not in it.
const KnownKey* Find(const std::string& key) {
    auto it = Known().find(key);
    return it == Known().end() ? nullptr : &it->second;
}

}  // namespace

std::optional<std::string> GamePrefType(const std::string& key) {
    if (const KnownKey* known = Find(key)) return known->type;
    return std::nullopt;
}

// An empty result does not tell an unknown key from one without a fixed default; GamePrefType
// does.
std::vector<engine::PrefValue> GamePrefDefaults(const std::string& key) {
    if (const KnownKey* known = Find(key)) return known->defaults;
    return {};
}

}  // namespace app
