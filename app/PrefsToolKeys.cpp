#include "app/PrefsToolKeys.h"

#include <map>

#include "game/core/PrefKeys.h"

namespace app {

namespace prefs = Game::prefs;

std::optional<std::string> GamePrefType(const std::string& key) {
    static const std::map<std::string, std::string> kTypes = [] {
        std::map<std::string, std::string> types;
        for (const char* k : {
                 prefs::Level.key, prefs::Restart.key, prefs::BonuslvlPlayed.key, prefs::Coins.key,
                 prefs::OwedCoins.key, prefs::SpeedPrice.key, prefs::ScorePrice.key, prefs::ShieldPrice.key,
                 prefs::FirstMagnet.key, prefs::StoreTutorial.key, prefs::CanShowTutorial.key,
                 prefs::ShapePriceInStore.key, prefs::ShapePriceInLevelFlow.key, prefs::SelectedShape.key,
                 prefs::SelectedHand.key, prefs::Shape.key, prefs::Hand.key, prefs::UnlockIndexInStore.key,
                 prefs::UnlockIndexInShapeUnlock.key, prefs::UnlockHandIndexInStore.key,
                 prefs::UnlockHandIndexInShapeUnlock.key, prefs::UnlockingHand.key,
                 prefs::SelectedBoxInNamePanel.key, prefs::SelectedBoxInLevelSetup.key, prefs::Haptic.key,
                 prefs::Sound.key, prefs::Music.key, prefs::policy.key, prefs::LevelPerAd.key, prefs::MidLevelAd.key,
                 prefs::AdmobMemoryLimit.key, prefs::Internet_Must.key, prefs::Mrec_Ad.key, prefs::InGameAd.key,
                 prefs::Game_Setting.key, prefs::Move_Camera.key, prefs::ShowMaxAdsInBoot.key,
                 prefs::ShowMaxAdsInRemoteConfig.key, prefs::Notification_Time.key, prefs::MaxAdmob_Impression.key,
                 prefs::Coin.key, prefs::RewardDay.key, prefs::LastReward.key, prefs::DebugTime.key})
            types[k] = "int";
        for (const char* k : {
                 prefs::Render.key})
            types[k] = "float";
        for (const char* k : {
                 prefs::Shapes.key, prefs::Hands.key, prefs::PlayerName.key, prefs::Note_title.key,
                 prefs::Note_desc.key, prefs::Version_Number.key, prefs::GameData, prefs::Banner_High,
                 prefs::Banner_Med, prefs::Banner_Low, prefs::Inter_High, prefs::Inter_Med, prefs::Inter_Low,
                 prefs::Reward_High, prefs::Reward_Med, prefs::Reward_Low, prefs::LastRewardTime})
            types[k] = "string";
        return types;
    }();
    auto it = kTypes.find(key);
    if (it == kTypes.end()) return std::nullopt;
    return it->second;
}

}  // namespace app
