#pragma once
// The controller of the gameplay scene: it picks the level to play, prepares the level menu, starts
// the level when the chain moves, ends it (win, fail, revive) and leaves the scene. It also holds the
// coin balance, the HUD, the ad wrappers and the sound clips the rest of the run reaches through
// `inst`.
//
// Sources by theme: GameManager.cpp (level lifecycle), GameManagerCash.cpp (coins and speed),
// GameManagerBoosts.cpp (boosts and magnet), GameManagerPanels.cpp (panels, settings and ad wrappers),
// GameManagerScreens.cpp (what the small screens ask of it).

#include <functional>
#include <string>
#include <vector>

#include "game/core/SetShown.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/graphics/Material.h"
#include "game/flow/CoinReason.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace Game {

namespace prefs {
template <class T>
struct Pref;
}  // namespace prefs

class MaxAdsManager;
class orb_advancedCamFollow;
class PlayerMovement;
class SnakeController;

class GameManager : public engine::Component {
public:
    // The controller of the current gameplay scene.
    static inline engine::Ref<GameManager> inst;

    // Registers the operations reached by name ("ShowBannerAd", "StartFinishing").
    GameManager();

    // --- collaborators
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<SnakeController> PlayerController;
    engine::Ref<Game::PlayerMovement> PlayerMovement;
    engine::Ref<engine::GameObject> Snake;  // the chain's root, parent of the starting donut
    engine::Ref<engine::GameObject> Levels;
    engine::Ref<engine::GameObject> BonusLevels;
    engine::Ref<engine::GameObject> activeLevel;
    engine::Ref<engine::GameObject> cameraTarget;
    engine::Template donutTop;
    std::vector<engine::MaterialPtr> donutMaterials;
    engine::Ref<engine::GameObject> AdsManager;
    engine::Ref<MaxAdsManager> MaxAds;
    engine::Color defaultPinkColor{1, 0.8235295f, 1, 1};
    engine::Color greenBGColor{0.85f, 1, 0.85f, 1};
    engine::Color brownBGColor{1, 0.88f, 0.7f, 1};
    engine::Color blueBGColor{0.5f, 0.88f, 1, 1};
    engine::AudioClipPtr s_buttonClick, s_knifeCut, s_stackAdd, s_levelComplete, s_levelFail, s_music,
        s_chewingSound, s_pass, s_fry, s_thief;

    // --- HUD and panels
    engine::Ref<engine::GameObject> button_Store, button_dailyReward, button_Name, button_CloseMrec, ui_Store;
    engine::Ref<engine::GameObject> hapticImage, soundImage, musicImage;  // child 0 on, child 1 off
    engine::Ref<engine::GameObject> ui_levelFail, ui_swipe, ui_coin, ui_tutorialSwipe, ui_BonusPlayUI,
        ui_levelMenu, ui_winMultiplier, ui_unlockShape, ui_claimDonut, ui_exitPanel, ui_settingButton,
        ui_SettingPanel, ui_magnetButton, ui_popupPanel, ui_DrawPanel, ui_IncreaseSpeed, ui_IncreaseScore,
        ui_Shield, ui_dailyRewardPanel, ui_NoInternetPanel;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> levelMenuBar;
    engine::Ref<engine::GameObject> speedAdButton, scoreAdButton, shieldAdButton, PriceSpeed, PriceScore,
        PriceShield;
    engine::Ref<engine::Text> priceSpeedText, priceScoreText, priceShieldText;
    engine::Ref<engine::ParticleSystem> speedParticle, scoreParticle, shieldParticle;

    // --- level state
    // Stored level numbers are read within 1..kMaxLevel (bonus counts within 0..kMaxLevel), so no
    // damaged or edited value can overflow the level arithmetic.
    static constexpr int kMaxLevel = 1'000'000;
    int m_currentLevel = 1;
    int m_levelActive = 1;
    bool isBonusLevel = false;
    int playedBonusLvlCount = 0;
    int checkBonusLevel = 1;
    bool bonusOnce = false;
    bool showTutorial = false;
    bool showingSettings = false;
    int gameSetting = 0;  // 1 is the close camera layout
    int moveCamera = 0;   // 1 lets the camera follow the hand sideways
    engine::vec3 startV{0, 0, 0};
    std::string playerName;
    int speedPrice = 40, scorePrice = 40, shieldPrice = 40;
    bool UpdateSpeedWithCash = true, UpdateScoreWithCash = true, UpdateShieldWithCash = true;

    // --- engine hooks
    // The creation step: becomes `inst`, restores the settings and the stored name.
    void Awake() override;
    // The scene begins: LoadScene.
    void Start() override;
    // Stops being `inst`, so nothing reaches a controller whose scene is going.
    void OnDestroy() override;

    // --- level lifecycle
    // Prepares the level in this scene: level choice, then the level menu.
    void LoadScene();
    // Sets up the level menu: panels, buttons, bonus offer, level cash, shape and hand.
    void OnLevelLoaded();
    // Puts a fresh starting donut on the hand.
    void PlaceStartingDonut();
    // Fills the level menu's progress bar.
    void UpdateLevelMenu(float f);
    // The first drag: reports the start, clears the menu and sets the chain running.
    void OnLevelStarted();
    // The run is over and the win screen is up: the camera frames cameraTarget, the chain stops.
    void OnLevelCompleted();
    // Sets the chain running again (after the better-donut offer).
    void StartFinishing();
    // The player leaves the win sequence: stores the next level and leaves for the idle hub.
    void LevelComplete();
    // Shows the fail screen, stores the level for a retry and reports the fail.
    void LevelFail();
    // The retry control: clears the run and goes through the restart loader.
    void Restart();
    // Loads the restart loader (scene 3).
    void ReloadScene();
    // The revive button: asks for a rewarded ad whose reward is ReviveLevel.
    void Revive();
    // The revive reward: reports it and runs the chain's revive routine on this controller.
    void ReviveLevel();
    // Shows the no-internet panel while the device reports no network, else hides it.
    void CheckedForInternet();

    // --- coins, boosts and speed
    // Adds x (negative to pay) to the stored coins, shows the balance and writes the change that
    // really happened, with its reason and the new balance, to the analytics log's coin ledger.
    void UpdateCoins(int x, CoinReason reason);
    // The same as UpdateCoins(x, reason).
    void AnimateCash(int x, CoinReason reason);
    // Pays up to `coins` of the owed coins (OwedPayout) in one durable write with the balance.
    void PayOwed(int coins, CoinReason reason);
    // The short coin format: 999 -> "0.9k", 1299 -> "1.2k", 2000000 -> "2M".
    static std::string ScoreShow(int p_coins);
    // The finish sequence is done: opens the win screen and stores the next level.
    void ScoreMultiplier();
    // Sets the steering's playerSpeed and the chain's bodySpeed together.
    void SetPlayerSpeed(float m_Speed);
    // Refreshes the boost buttons' prices and ad icons.
    void UpdateBoostButtonUI();
    // The speed boost button: buys it with coins while allowed, else asks for a rewarded ad.
    void UpdateSpeed();
    // The score boost button: buys it with coins while allowed, else asks for a rewarded ad.
    void UpdateScore();
    // The shield boost button: buys it with coins while allowed, else asks for a rewarded ad.
    void UpdateShield();
    // Applies the speed boost: +0.5 to the steering's speed while it is at most 25.
    void IncreaseSpeed();
    // Applies the score boost: every decoration is worth one more.
    void IncreaseScore();
    // Applies the shield boost: 3 s more shield, granted for the coming run.
    void IncreaseShield();
    // The magnet button: the first magnet is free, later ones come with a rewarded ad.
    void GetMagnetReward();
    // Grants the magnet for the coming run and hides the magnet button.
    void GetMagnet();
    // Grants the shield for the coming run and shows its icon.
    void GetShield();

    // --- panels, settings and ads
    // Takes the haptics, sound and music settings from the preference store.
    void RestoreSettings();
    // Asks for an interstitial ad.
    void ShowInterstitialAd();
    // Asks for a rewarded ad; the action runs only once the reward is granted.
    void ShowRewardedAds(std::function<void()> m_RewardRecieved);
    // Asks for the banner ad.
    void ShowBannerAd();
    // Shows the MREC ad of the level menu, when ads and the setting allow it.
    void ShowMRECAd();
    // Hides the MREC ad and its close button; safe when none is showing.
    void HideMRECAd();
    // Closes the daily reward panel and brings back its button and the MREC.
    void HideDailyRewardpanel();
    // Opens the exit panel (also the back key).
    void ShowExitPanel();
    // The player stays: reports it, closes the exit panel and sets the chain running.
    void HideExitPanel();
    // Shows the no-internet panel over the menu.
    void ShowNoInternetPanel();
    // Hides the no-internet panel.
    void HideNoInternetPanel();
    // Opens the better-donut offer at the finish line.
    void ShowPopupPanel();
    // Hides the better-donut offer, shows an interstitial and resumes the finish 0.5 s later.
    void HidePopupPanel();
    // The fail screen through an interstitial when one is ready, else at once.
    void ShowFailAd();
    // Opens the store over the level menu.
    void ShowStore();
    // Closes the store and brings back the menu buttons and the MREC.
    void HideStore();
    // The first purchase was made: the store hint goes away for good.
    void HideStoreTutorial();
    // Opens the daily reward panel.
    void ShowDailyRewardPanel();
    // The settings button: opens the settings panel, or closes it when open.
    void SettingButtonClicked();
    void ShowSettings();
    void HideSettings();
    // Opens the naming panel.
    void OpenDrawPanel();
    void CloseDrawPanel();
    // The player leaves: reports it and quits the app.
    void CloseApp();
    // Replaces the win screen with the shape unlock screen.
    void ShowUnlockPanel();
    void ShowClaim();
    void HideClaim();
    // Closes the win screen, stores the next level and frames the finish.
    void ShowSpinner();
    // Plays the level-complete clip.
    void StartLeaderBoard();
    // Do nothing: no leaderboard and no ad inspector in this game.
    void OffLeaderBoard();
    void OpenAdInspect();
    // The settings buttons: flip, store and show the setting.
    void ToggleHaptic();
    void ToggleSound();
    void ToggleMusic();
    // Applies the stored donut shape to the chain.
    void ChangeDonutShape();
    // Applies the stored hand to the chain.
    void ChangeHand();
    // A unicorn prop was hit at `position`: the chain drops its reward donuts there.
    void UnicornHit(engine::vec3 position);
    // Puts the stored packing-box texture ("SelectedBox") on every box of the chain.
    void UpdateBoxWithName();

    // Plays one of the current controller's clips through the shared sound player; silent when
    // the scene has no controller.
    static void PlayClip(engine::AudioClipPtr GameManager::*clip);

    // Forgets the current controller (for tests).
    static void ResetStatics() { inst.reset(); }

private:
    // The level choice: which level object to play, its colours and the chain's set-up.
    void InitializeLevel();
    // Clears the run and loads the idle hub (scene 4).
    void LoadIdleScene();
    // The first steps shared by leaving for the idle hub and restarting.
    void LeaveLevel();
    // Sets the camera layout of the level menu from gameSetting.
    void ApplyCameraLayout();
    // The camera's background colour for a regular level index.
    engine::Color BackgroundColorFor(int levelIndex) const;
    // The index of the regular level to play, always one of the children of Levels.
    int ChooseRegularLevel() const;
    // Takes a random bonus level as activeLevel and counts it.
    void ChooseBonusLevel();
    // "Level N", or "Bonus_Level N" while a bonus level is played.
    std::string LevelPath() const;
    // Donuts in the chain now.
    int ChainCount() const;
    // The main camera's follow component; throws when the scene gave the camera none.
    orb_advancedCamFollow& CameraFollow() const;
    // Shows a boost's price while coins may pay for it, else its ad icon; true when coins pay.
    static bool RefreshBoostButton(int price, const engine::Ref<engine::GameObject>& priceGroup,
                                   const engine::Ref<engine::Text>& priceText,
                                   const engine::Ref<engine::GameObject>& adIcon);
    // Pays a boost with coins and doubles its stored price, or asks for a rewarded ad; either way
    // `apply` runs once it is paid for.
    void BuyBoost(bool withCash, int price, const prefs::Pref<int>& priceKey, void (GameManager::*apply)());
    // A setting's icons: child 0 (on) shows when `on`, child 1 (off) otherwise.
    static void ShowSettingIcon(const engine::Ref<engine::GameObject>& icons, bool on);
};

}  // namespace Game
