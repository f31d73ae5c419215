#pragma once
// The controller of the gameplay scene: it picks the level to play, prepares the level menu, starts
// the level when the chain moves, ends it (win, fail, revive) and leaves the scene. It also holds the
// coin balance, the HUD, the ad wrappers and the sound clips the rest of the run reaches through
// `inst`.
//
// Sources by theme: GameManager.cpp (level lifecycle), GameManagerCash.cpp (coins, boosts and
// speed), GameManagerPanels.cpp (panels, settings and ad wrappers).

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/graphics/Material.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace Game {

class MaxAdsManager;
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
    void OnDestroy() override;

    // --- level lifecycle
    // Prepares the level in this scene: level choice, then the level menu.
    void LoadScene();
    void OnLevelLoaded();
    // Puts a fresh starting donut on the hand.
    void PlaceStartingDonut();
    // Fills the level menu's progress bar.
    void UpdateLevelMenu(float f);
    void OnLevelStarted();
    void OnLevelCompleted();
    void StartFinishing();
    // The player leaves the win sequence: stores the next level and leaves for the idle hub.
    void LevelComplete();
    void LevelFail();
    void Restart();
    void ReloadScene();
    void Revive();
    void ReviveLevel();
    void CheckedForInternet();

    // --- coins, boosts and speed
    void UpdateCoins(int x);
    void AnimateCash(int x);
    // The short coin format: 999 -> "0.9k", 1299 -> "1.2k", 2000000 -> "2M".
    static std::string ScoreShow(int p_coins);
    // The finish sequence is done: opens the win screen and stores the next level.
    void ScoreMultiplier();
    // Sets the steering's playerSpeed and the chain's bodySpeed together.
    void SetPlayerSpeed(float m_Speed);
    void UpdateBoostButtonUI();

    // --- panels, settings and ads
    void RestoreSettings();
    void ShowInterstitialAd();
    void ShowRewardedAds(std::function<void()> m_RewardRecieved);
    void ShowBannerAd();
    void ShowMRECAd();
    void HideMRECAd();
    void HideDailyRewardpanel();
    void ShowExitPanel();
    void HideExitPanel();
    void ShowNoInternetPanel();
    void HideNoInternetPanel();
    void ShowPopupPanel();
    void ChangeDonutShape();
    void ChangeHand();
    void UnicornHit(engine::vec3 position);

    // Forgets the current controller (for tests).
    static void ResetStatics() { inst.reset(); }

private:
    void InitializeLevel();
    void LoadIdleScene();
    // The first steps shared by leaving for the idle hub and restarting.
    void LeaveLevel();
    // Sets the camera layout of the level menu from gameSetting.
    void ApplyCameraLayout();
    engine::Color BackgroundColorFor(int levelIndex) const;
};

}  // namespace Game
