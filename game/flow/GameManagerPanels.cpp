/*
 * Switches the gameplay scene's panels, keeps the haptics, sound and music settings, and passes ad
 * requests on to AdFacade. Each setting lives in a GameConstants flag, a stored preference and an
 * icon pair: RestoreSettings copies the preference into the flag, and the toggles flip the flag
 * and write it back. Several panels take the MREC ad down when they open and ask for it again when
 * they close, with showingSettings, showTutorial and bonusOnce steering some of these paths. The
 * last methods hand requests on to the chain and the sound player.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "game/ads/AdFacade.h"
#include "game/chain/SnakeController.h"
#include "game/core/Analytics.h"
#include "game/core/GameConstants.h"
#include "game/core/PrefKeys.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"

namespace Game {

namespace {
constexpr float kFinishAfterOfferDelay = 0.5f;

void StoreFlag(const prefs::IntPref& key, bool on) { key.Set(on ? 1 : 0); }

// Acts on GameConstants::Music, so callers must set that flag first. With no SoundManager the call
// does nothing, but the flag keeps its value.
void ApplyMusic(const engine::AudioClipPtr& music) {
    if (!SoundManager::Instance) return;
    if (GameConstants::Music)
        SoundManager::Instance->PlayMusic(music);
    else
        SoundManager::Instance->StopMusic();
}
}  // namespace

// --- settings

void GameManager::ShowSettingIcon(const engine::Ref<engine::GameObject>& icons, bool on) {
    // Both icons must exist before either is touched; a group with fewer than two children is left
    // as it is.
    if (!icons || icons->transform().childCount() < 2) return;
    icons->transform().GetChild(0).gameObject().SetActive(on);
    icons->transform().GetChild(1).gameObject().SetActive(!on);
}

void GameManager::RestoreSettings() {
    // Any non-zero stored value counts as on: a stored 2 restores as true, and the next toggle
    // writes 0.
    GameConstants::Haptic = prefs::Haptic.Get() != 0;
    ShowSettingIcon(hapticImage, GameConstants::Haptic);
    engine::Haptics::SetHapticsEnabled(GameConstants::Haptic);

    GameConstants::Sound = prefs::Sound.Get() != 0;
    ShowSettingIcon(soundImage, GameConstants::Sound);

    GameConstants::Music = prefs::Music.Get() != 0;
    ApplyMusic(s_music);
    ShowSettingIcon(musicImage, GameConstants::Music);
}

void GameManager::ToggleHaptic() {
    GameConstants::Haptic = !GameConstants::Haptic;
    StoreFlag(prefs::Haptic, GameConstants::Haptic);
    ShowSettingIcon(hapticImage, GameConstants::Haptic);
    // The engine keeps its own haptics switch, so changing the flag alone would not reach it.
    engine::Haptics::SetHapticsEnabled(GameConstants::Haptic);
}

void GameManager::ToggleSound() {
    // An effect already playing is left to finish.
    GameConstants::Sound = !GameConstants::Sound;
    StoreFlag(prefs::Sound, GameConstants::Sound);
    ShowSettingIcon(soundImage, GameConstants::Sound);
}

void GameManager::ToggleMusic() {
    GameConstants::Music = !GameConstants::Music;
    StoreFlag(prefs::Music, GameConstants::Music);
    ApplyMusic(s_music);
    ShowSettingIcon(musicImage, GameConstants::Music);
}

// --- ad wrappers

void GameManager::ShowInterstitialAd() { AdFacade::Current().ShowInterstitialAd(); }

void GameManager::ShowRewardedAds(std::function<void()> m_RewardRecieved) {
    AdFacade::Current().ShowRewardedAds(std::move(m_RewardRecieved));
}

// Only the first branch calls LevelFail here; once an interstitial is requested, this method does
// not open the fail screen itself.
void GameManager::ShowFailAd() {
    if (GameConstants::Instance().AdsRemoved || !GameConstants::isInterstitialAdReady)
        LevelFail();
    else
        ShowInterstitialAd();
}

void GameManager::ShowBannerAd() { AdFacade::Current().ShowBannerAd(); }

void GameManager::ShowMRECAd() {
    // The preference must be exactly 1, unlike the settings flags, where any non-zero value means
    // on.
    if (GameConstants::Instance().AdsRemoved || !GameConstants::isMaxInitialized || prefs::Mrec_Ad.Get() != 1)
        return;
    AdFacade::Current().ShowMrec();
}

// Does not look at AdsRemoved or the preference, so an ad already on screen can still be taken
// down after either has changed.
void GameManager::HideMRECAd() {
    if (GameConstants::isMaxInitialized) AdFacade::Current().HideMrec();
    SetShown(button_CloseMrec, false);
}

// --- panels

void GameManager::ShowStore() {
    HideMRECAd();
    SetShown(ui_Store, true);
    SetShown(button_Store, false);
    SetShown(button_dailyReward, false);
}

void GameManager::HideStore() {
    SetShown(ui_Store, false);
    SetShown(button_Store, true);
    SetShown(button_dailyReward, true);
    ShowMRECAd();
    // HideNoInternetPanel reads this flag, so clearing it lets that panel bring the MREC back
    // later.
    showTutorial = false;
}

void GameManager::HideStoreTutorial() {
    SetShown(ui_coin, true);
    SetShown(ui_swipe, true);
    SetShown(ui_tutorialSwipe, false);
    prefs::StoreTutorial.Set(0);
    prefs::CanShowTutorial.Set(0);
}

void GameManager::ShowDailyRewardPanel() {
    SetShown(button_dailyReward, false);
    HideMRECAd();
    SetShown(ui_dailyRewardPanel, true);
}

void GameManager::HideDailyRewardpanel() {
    SetShown(button_dailyReward, true);
    ShowMRECAd();
    SetShown(ui_dailyRewardPanel, false);
}

void GameManager::SettingButtonClicked() {
    if (showingSettings)
        HideSettings();
    else
        ShowSettings();
}

void GameManager::ShowSettings() {
    HideMRECAd();
    SetShown(ui_SettingPanel, true);
    showingSettings = true;
    SetShown(button_dailyReward, false);
}

void GameManager::HideSettings() {
    ShowMRECAd();
    SetShown(ui_SettingPanel, false);
    showingSettings = false;
    SetShown(button_dailyReward, true);
}

void GameManager::OpenDrawPanel() {
    HideMRECAd();
    SetShown(ui_DrawPanel, true);
    SetShown(button_Name, false);
    SetShown(button_dailyReward, false);
}

void GameManager::CloseDrawPanel() {
    SetShown(ui_DrawPanel, false);
    SetShown(button_dailyReward, true);
}

void GameManager::ShowExitPanel() {
    SetShown(button_dailyReward, false);
    SetShown(ui_exitPanel, true);
}

// Closing this panel resumes the run, not the menu, so the MREC is taken down and the daily reward
// button stays hidden.
void GameManager::HideExitPanel() {
    HideMRECAd();
    Analytics::ReportChoice("Game_Exit", "Exit", "Not Exited");
    SetShown(ui_exitPanel, false);
    GameConstants::IsPlayerMoving = true;
}

void GameManager::CloseApp() {
    Analytics::ReportChoice("Game_Exit", "Exit", "Exited");
    engine::Application::Quit();
}

void GameManager::ShowNoInternetPanel() {
    SetShown(ui_NoInternetPanel, true);
    HideMRECAd();
}

void GameManager::HideNoInternetPanel() {
    SetShown(ui_NoInternetPanel, false);
    // While the tutorial or bonusOnce is set, closing this panel leaves the MREC hidden.
    if (!showTutorial && !bonusOnce) ShowMRECAd();
}

void GameManager::ShowPopupPanel() { SetShown(ui_popupPanel, true); }

void GameManager::HidePopupPanel() {
    SetShown(ui_popupPanel, false);
    ShowInterstitialAd();
    // StartFinishing is reached by its registered name, so renaming it means changing this string
    // too. The delay counts from this call; nothing here waits for the ad to close.
    Invoke("StartFinishing", kFinishAfterOfferDelay);
}

void GameManager::ShowUnlockPanel() {
    SetShown(ui_winMultiplier, false);
    SetShown(ui_claimDonut, false);
    // The unlock screen's own progress (its SetButton) starts once that screen is part of the
    // game; until then the panel shows with its continue button only.
    SetShown(ui_unlockShape, true);
}

void GameManager::ShowClaim() { SetShown(ui_claimDonut, true); }

void GameManager::HideClaim() { SetShown(ui_claimDonut, false); }

void GameManager::ShowSpinner() {
    SoundManager::PlayEffect(s_levelComplete);
    SetShown(ui_winMultiplier, false);
    // Computed from m_currentLevel, not from the stored level, so repeating the write after
    // ScoreMultiplier does not skip a level: on level 7 both store 8.
    prefs::Level.Set(m_currentLevel + 1);
    OnLevelCompleted();
}

void GameManager::StartLeaderBoard() { SoundManager::PlayEffect(s_levelComplete); }

void GameManager::OffLeaderBoard() {}

void GameManager::OpenAdInspect() {}

// --- forwarders to the chain

void GameManager::ChangeDonutShape() { PlayerController->ChangeShape(); }

// Needs PlayerController to be set, as do the other two chain forwarders; none of them tests it
// first.
void GameManager::ChangeHand() { PlayerController->ChangePlayerHand(); }

void GameManager::UnicornHit(engine::vec3 position) { PlayerController->UnicornHitted(position); }

// The caller names a clip field, such as &GameManager::s_pass, and it is looked up on the
// controller current at that moment, so callers need not hold a controller or a clip.
void GameManager::PlayClip(engine::AudioClipPtr GameManager::*clip) {
    if (inst) SoundManager::PlayEffect((*inst).*clip);
}

}  // namespace Game
