/*
 * Takes a level from its choice to its exit. Start picks and activates it, lays out camera and
 * interface and pays sums still owed; OnLevelStarted clears the menu and sets the player moving.
 * LevelComplete stores the next level and leaves for the idle hub, while LevelFail stores the
 * level's index for a retry. State crosses scene loads as preferences and as statics, and
 * LeaveLevel puts those statics back first. InitializeLevel must run before OnLevelLoaded, which
 * reads the level number and tutorial flag it sets.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdFacade.h"
#include "game/ads/MaxAdsManager.h"
#include "game/camera/orb_advancedCamFollow.h"
#include "game/chain/SnakeController.h"
#include "game/core/Analytics.h"
#include "game/core/GameConstants.h"
#include "game/core/PrefKeys.h"
#include "game/flow/LevelReport.h"
#include "game/flow/OwedPayout.h"
#include "game/flow/SoundManager.h"
#include "game/startup/Data.h"

namespace Game {

using services::ProgressionStatus;

namespace {
// This and the next constant are build indices, so they must follow the order of the scenes in the
// build.
constexpr int kRestartLoaderScene = 3;
constexpr int kIdleHubScene = 4;
// The first two levels teach the game; a random replay never picks them.
constexpr int kFirstRandomReplay = 2;
constexpr float kBannerDelay = 4.0f;
constexpr float kLevelStartMinDistance = 2.0f;
constexpr int kStarPlayerLevel = 4;

void DeactivateChildren(engine::GameObject& parent) {
    for (engine::Transform* child : parent.transform().children()) child->gameObject().SetActive(false);
}
}  // namespace

GameManager::GameManager() {
    // Invoke finds methods by these names, so a renamed one must change here and at its caller,
    // such as the delayed banner in OnLevelLoaded.
    RegisterMethod("ShowBannerAd", [this] { ShowBannerAd(); });
    RegisterMethod("StartFinishing", [this] { StartFinishing(); });
}

void GameManager::Awake() {
    // The first manager to wake keeps the place; OnDestroy clears it only if it is still this one.
    if (!inst) inst = this;
    checkBonusLevel = 1;
    AdsManager = Data::Instance().AdsManager;
    if (AdsManager) MaxAds = AdsManager->GetComponent<MaxAdsManager>();
    // The ad wrappers (GameManagerPanels.cpp) ask the world's ad facade, which is MaxAds unless a
    // test has put its own in place.
    if (ui_levelMenu) levelMenuBar = ui_levelMenu->transform().GetChild(0).GetChild(0).GetComponent<engine::Image>();
    // The count is subtracted from the level number in ChooseRegularLevel, so a damaged value is
    // brought into range first.
    playedBonusLvlCount = std::clamp(prefs::BonuslvlPlayed.Get(), 0, kMaxLevel);
    RestoreSettings();
    playerName = prefs::PlayerName.Get();
}

void GameManager::Start() { LoadScene(); }

void GameManager::OnDestroy() {
    // Nothing may reach a controller whose scene is being torn down.
    if (inst.get() == this) inst.reset();
}

// --- level choice and level menu

void GameManager::LoadScene() {
    // Comes first: it sets activeLevel, m_currentLevel and showTutorial, on which the rest of the
    // start depends.
    InitializeLevel();
    OnLevelLoaded();
    // What an earlier run promised and did not live to pay.
    PayOwed(OwedPayout::kAll, CoinReason::Owed);
    if (prefs::Internet_Must.Get() == 1) CheckedForInternet();
}

void GameManager::InitializeLevel() {
    gameSetting = prefs::Game_Setting.Get();
    moveCamera = prefs::Move_Camera.Get();
    ApplyCameraLayout();
    showTutorial = prefs::StoreTutorial.Get() != 0 && prefs::Coins.Get() >= prefs::ShapePriceInLevelFlow.Get();
    if (!AdsManager) AdsManager = Data::Instance().AdsManager;
    m_currentLevel = std::clamp(prefs::Level.Get(), 1, kMaxLevel);
    if (levelText) levelText->text = "LEVEL " + std::to_string(m_currentLevel);

    // Every level starts hidden, so whatever the scene was saved with, only the chosen one ends up
    // active.
    DeactivateChildren(*Levels);
    DeactivateChildren(*BonusLevels);
    // Chosen for a bonus run too, because the background colour and the index stored by LevelFail
    // come from it.
    m_levelActive = ChooseRegularLevel();
    if (GameConstants::bonusLevel) {
        ChooseBonusLevel();
    } else {
        isBonusLevel = false;
        activeLevel = &Levels->transform().GetChild(m_levelActive).gameObject();
    }
    activeLevel->SetActive(true);
    mainCam->backgroundColor = BackgroundColorFor(m_levelActive);
    PlayerController->InitializeLevel();
}

int GameManager::ChooseRegularLevel() const {
    const int count = Levels->transform().childCount();
    // Bonus levels use up level numbers without using up regular levels: at level 5 with one bonus
    // played the index is 5 - 1 - 1 = 3, the fourth child.
    int index = m_currentLevel - playedBonusLvlCount - 1;
    if (m_currentLevel > count) {
        // Past the last level the game replays. A stored index of 0 or more, left by LevelFail,
        // repeats the level just lost; a negative one means a random pick.
        index = prefs::Restart.Get();
        if (index < 0) index = world().random().Range(kFirstRandomReplay, count);
    }
    // More bonus levels than levels reached (a bonus level chosen and lost again and again), a
    // damaged "Restart" or too few levels for a random replay would name a level that does not
    // exist; the nearest one is played instead.
    const int clamped = std::clamp(index, 0, std::max(count - 1, 0));
    // Level 3 with four bonus levels chosen gives 3 - 4 - 1 = -2; level 0 is played and the
    // warning names both.
    if (clamped != index)
        engine::Debug::LogWarning("GameManager: there is no level " + std::to_string(index) + " of " +
                                  std::to_string(count) + "; playing level " + std::to_string(clamped));
    return clamped;
}

void GameManager::ChooseBonusLevel() {
    const int count = BonusLevels->transform().childCount();
    activeLevel = &BonusLevels->transform().GetChild(world().random().Range(0, count)).gameObject();
    // Counted when the level is chosen, not when it is won, so the regular index shifts from the
    // next load on.
    playedBonusLvlCount += 1;
    prefs::BonuslvlPlayed.Set(playedBonusLvlCount);
    Analytics::LogEvent("Bonus_Level", {{"Level_Count", playedBonusLvlCount}});
    Analytics::DesignEvent("Bonus_Level: LevelCount", float(playedBonusLvlCount));
    // The request is used up here so that the next load is a regular one; isBonusLevel remembers
    // the kind of this run.
    GameConstants::bonusLevel = false;
    isBonusLevel = true;
}

engine::Color GameManager::BackgroundColorFor(int levelIndex) const {
    switch (levelIndex) {
        case 2: case 4: case 6: case 8: return greenBGColor;
        case 7: case 13: case 17: case 21: return brownBGColor;
        case 5: case 11: case 18: case 22: return blueBGColor;
        default: return defaultPinkColor;
    }
}

orb_advancedCamFollow& GameManager::CameraFollow() const {
    auto* follow = mainCam->GetComponent<orb_advancedCamFollow>();
    // Callers get a reference, so a missing component stops here with a clear message instead of
    // at a null pointer.
    if (!follow) throw engine::MissingReference("GameManager: the main camera has no orb_advancedCamFollow");
    return *follow;
}

void GameManager::ApplyCameraLayout() {
    orb_advancedCamFollow& follow = CameraFollow();
    // Setting 1 is the close view; any other value gets the wide one. OnLevelCompleted calls this
    // again to undo the shorter distance set by OnLevelStarted.
    const bool close = gameSetting == 1;
    follow.minDistance = close ? 3.0f : 6.0f;
    follow.generalOffset = close ? engine::vec3(0, 10, -10) : engine::vec3(0, 11, -7);
}

void GameManager::OnLevelLoaded() {
    for (auto* panel : {&ui_winMultiplier, &ui_unlockShape, &ui_claimDonut, &ui_levelFail, &ui_Store, &ui_exitPanel,
                        &ui_BonusPlayUI})
        SetShown(*panel, false);
    SetShown(ui_settingButton, true);
    SetShown(ui_SettingPanel, false);
    SetShown(button_Name, false);
    showingSettings = false;

    UpdateBoostButtonUI();

    SetShown(button_dailyReward, true);
    SetShown(ui_NoInternetPanel, false);
    GameConstants::magnetRecieved = false;

    if (ui_dailyRewardPanel && ui_dailyRewardPanel->transform().parent())
        ui_dailyRewardPanel->transform().parent()->gameObject().SetActive(true);
    // The parent above is made active although the panel itself is hidden: under an inactive
    // parent it could not appear later.
    HideDailyRewardpanel();

    SetShown(ui_tutorialSwipe, false);
    SetShown(ui_coin, true);
    SetShown(ui_swipe, true);
    const auto powerUps = {&ui_IncreaseScore, &ui_IncreaseSpeed, &ui_Shield, &ui_magnetButton};
    // The store opens from level 3, the four power-up buttons from level 4.
    SetShown(button_Store, m_currentLevel > 2);
    for (auto* button : powerUps) SetShown(*button, m_currentLevel > 3);
    if (showTutorial) SetShown(ui_tutorialSwipe, true);

    // checkBonusLevel starts at 1 and rises with each OnLevelStarted, so it first reaches a
    // multiple of 6 after five starts. bonusOnce blocks the offer on the load right after one that
    // made it.
    const bool offerBonus = checkBonusLevel % 6 == 0 && !GameConstants::bonusLevel && !bonusOnce;
    SetShown(ui_BonusPlayUI, offerBonus);
    bonusOnce = offerBonus;

    SetShown(button_CloseMrec, false);
    SnakeController::m_cash = 1;
    GameConstants::IsPlayerMoving = false;
    PlayerController->ChangeShape();
    PlayerController->ChangePlayerHand();

    // The first level, the store tutorial and a bonus offer keep the screen free of this ad.
    if (m_currentLevel < 2 || showTutorial || bonusOnce)
        HideMRECAd();
    else
        ShowMRECAd();

    if (ui_magnetButton) {
        // Children 1 and 3 are two faces of the button, and exactly one is shown. The indices
        // depend on the order of the button's children.
        const bool firstMagnetFree = prefs::FirstMagnet.Get() == 1;
        ui_magnetButton->transform().GetChild(3).gameObject().SetActive(!firstMagnetFree);
        ui_magnetButton->transform().GetChild(1).gameObject().SetActive(firstMagnetFree);
    }

    AdFacade::Current().StartShowingAppOpen();
    Invoke("ShowBannerAd", kBannerDelay);
}

void GameManager::PlaceStartingDonut() {
    engine::GameObject& donut =
        world().Instantiate(donutTop, Snake->transform().position() + engine::vec3(0, SnakeController::kDonutHeight, 0), std::nullopt, nullptr);
    // Parented afterwards so the copy keeps the template's own rotation whatever the hand's.
    donut.transform().SetParent(&Snake->transform(), true);
    donut.SetTag("Coin");
}

void GameManager::UpdateLevelMenu(float f) {
    if (levelMenuBar) levelMenuBar->SetFillAmount(f);
}

// --- the run

std::string GameManager::LevelPath() const {
    return (isBonusLevel ? "Bonus_Level " : "Level ") + std::to_string(m_currentLevel);
}

// Counts as 0 without a player controller, so the fail report can still be sent.
int GameManager::ChainCount() const { return PlayerController ? int(PlayerController->BodyParts.size()) : 0; }

void GameManager::OnLevelStarted() {
    Analytics::ProgressionEvent(ProgressionStatus::Start, LevelPath());
    if (isBonusLevel)
        Analytics::LogEvent("Bonus_Start", {{"Bonus_Level", m_currentLevel}});
    else
        Analytics::LogEvent("Level_Start", {{"Level", m_currentLevel}});
    LevelReport::RunStarted(m_currentLevel);

    for (auto* obj : {&button_Store, &button_Name, &button_dailyReward, &ui_swipe, &ui_coin}) SetShown(*obj, false);
    // Holds for the run only; ApplyCameraLayout sets the distance of the chosen view again.
    CameraFollow().minDistance = kLevelStartMinDistance;
    checkBonusLevel += 1;
    HideMRECAd();
    for (auto* obj : {&ui_settingButton, &ui_SettingPanel, &ui_magnetButton, &ui_IncreaseScore, &ui_IncreaseSpeed,
                      &ui_Shield})
        SetShown(*obj, false);
    // Set last, once the menu is out of the way.
    GameConstants::IsPlayerMoving = true;
}

void GameManager::OnLevelCompleted() {
    orb_advancedCamFollow& follow = CameraFollow();
    engine::Transform* target = cameraTarget ? &cameraTarget->transform() : nullptr;
    // Both entries are written below, so the list must hold at least two.
    if (follow.targets.size() < 2) follow.targets.resize(2);
    follow.targets[0] = target;
    follow.targets[1] = target;
    ApplyCameraLayout();
    follow.followTargetsCenter = false;

    PlayerController->transform().SetPosition(startV);
    // Switching the object off and on puts its components through their disable and enable steps
    // again, after the player is back at the start position.
    Snake->SetActive(false);
    Snake->SetActive(true);

    SetShown(ui_swipe, true);
    SetShown(ui_coin, true);
    GameConstants::IsPlayerMoving = false;
    ShowBannerAd();
    // One missing network is enough to ask for the start again.
    if (!GameConstants::isMaxInitialized || !GameConstants::isAdmobInitialized) Data::Instance().StartLoadingSDKS();
    if (m_currentLevel == kStarPlayerLevel) {
        Analytics::LogEvent("Star_Player", {{"Level", kStarPlayerLevel}});
        Analytics::DesignEvent("Star_Player: Level", float(kStarPlayerLevel));
    }
}

void GameManager::StartFinishing() { GameConstants::IsPlayerMoving = true; }

// --- leaving the level

void GameManager::LevelComplete() {
    SoundManager::PlayEffect(s_levelComplete);
    SnakeController::m_cash = 1;
    // Only the preference moves on. m_currentLevel keeps the finished level, which LevelPath needs
    // for the event below.
    prefs::Level.Set(m_currentLevel + 1);
    // The store tutorial is granted once: CanShowTutorial drops to 0 with it, so the next win
    // takes the other branch and withdraws it.
    if (prefs::Coins.Get() > prefs::ShapePriceInLevelFlow.Get() && prefs::CanShowTutorial.Get() == 1) {
        prefs::StoreTutorial.Set(1);
        prefs::CanShowTutorial.Set(0);
    } else {
        prefs::StoreTutorial.Set(0);
    }
    // A won level must not be repeated, so the next replay is free to pick at random.
    prefs::Restart.Delete();
    const int coins = prefs::Coins.Get();
    Analytics::ProgressionEvent(ProgressionStatus::Complete, LevelPath(), "Score " + std::to_string(coins));
    LevelReport::WinLeft(coins);
    LoadIdleScene();
}

void GameManager::LeaveLevel() {
    // These values are static and outlive the scene; left alone, they would leak into the next
    // run.
    GameConstants::revive = false;
    GameConstants::magnetRecieved = false;
    HideMRECAd();
    SoundManager::PlayEffect(s_buttonClick);
    SnakeController::m_cash = 1;
}

void GameManager::LoadIdleScene() {
    LeaveLevel();
    world().scenes().LoadScene(kIdleHubScene);
}

void GameManager::Restart() {
    LeaveLevel();
    ReloadScene();
}

void GameManager::ReloadScene() { world().scenes().LoadScene(kRestartLoaderScene); }

void GameManager::LevelFail() {
    engine::Haptics::Play(engine::HapticPattern::Failure);
    SoundManager::PlayEffect(s_levelFail);
    SetShown(ui_levelFail, true);
    // Lets ChooseRegularLevel bring back this same level when the regular ones have run out.
    prefs::Restart.Set(m_levelActive);
    // Also for a bonus level: the fail path never carries the bonus wording of the start event.
    Analytics::ProgressionEvent(ProgressionStatus::Fail, "Level " + std::to_string(m_currentLevel));
    // Read while m_cash still holds the run's value; LeaveLevel sets it back to 1.
    LevelReport::Failed(SnakeController::m_cash, ChainCount(), prefs::Coins.Get());
}

void GameManager::Revive() {
    GameConstants::revive = true;
    HideMRECAd();
    // The scene may be gone when the ad ends, so the callback holds a reference it can test, not a
    // bare pointer.
    ShowRewardedAds([self = engine::Ref<GameManager>(this)] {
        if (self) self->ReviveLevel();
    });
    StopAllCoroutines();
    SetShown(ui_levelFail, false);
}

void GameManager::ReviveLevel() {
    GameConstants::revive = false;
    GameConstants::magnetRecieved = false;
    Analytics::LogEvent("Level_Revive", {{"Level", m_currentLevel}});
    Analytics::DesignEvent("Level_Revive:Level", float(m_currentLevel));
    // The player's routine runs on this object, so StopAllCoroutines on the manager would end it.
    StartCoroutine(PlayerController->Revive());
}

void GameManager::CheckedForInternet() {
    // Works both ways, so a call after the connection returns also takes the panel down.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        ShowNoInternetPanel();
    else
        HideNoInternetPanel();
}

}  // namespace Game
