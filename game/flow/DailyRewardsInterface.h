#pragma once
// The daily reward panel: the gift box that opens once the calendar's day is due, the five coins
// that burst out and fly to the coin counter, and the claim, double-claim (rewarded ad) and
// get-now (rewarded ad) buttons.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Animator;
class Button;
class Text;
class Transform;
}  // namespace engine

namespace Game {

class DailyRewards;

class DailyRewardsInterface : public engine::Component {
public:
    // The calendar day the panel reached, 0 to 8, mirrored in "RewardDay".
    static inline int rewardDay = 0;

    engine::Template cashImage;
    engine::Ref<engine::Transform> coinSystem;
    engine::Ref<engine::GameObject> canvas;
    bool isDebug = false;
    engine::Ref<engine::GameObject> panelDebug;
    engine::Ref<engine::Button> buttonAdvanceDay, buttonAdvanceHour, buttonReset, buttonReloadScene;
    engine::Ref<engine::Button> buttonClaim, buttonDoubleClaim, buttonGetNow, buttonClose, buttonCloseWindow;
    engine::Ref<engine::Text> textTimeDue, timeText;
    engine::Ref<engine::GameObject> RewardText;  // child 0 holds the amount's text
    engine::Ref<engine::GameObject> rewardAvailable, collectImage, dailyRewardsGroup;
    engine::Ref<engine::GameObject> rewardParticle, claimParticle, rewardContainer;
    engine::Ref<engine::Animator> boxAnimation;
    bool readyToClaim = false;
    std::vector<engine::Ref<engine::GameObject>> cashParticles;
    engine::Ref<DailyRewards> dailyRewards;
    int rewardValue = 0;

    static constexpr int kMaxRewardDay = 8;
    static constexpr int kCoinsOut = 5;

    // Registers "StartOpeningReward" for the get-now request's delayed reopening.
    DailyRewardsInterface();

    // Listens to the calendar while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // Set-up: the box's animator, the stored day, the day cell, the buttons' actions.
    void Start() override;
    // The time check: countdown, ready, or a ready day left unclaimed for another full day.
    void FixedUpdate() override;

    // Opens the box when the day's prize is ready, else shows it closed with the countdown.
    void StartOpeningReward();
    // Refreshes the ready marker, the status texts and the close and get-now buttons.
    void UpdateUI();
    // The claim button: takes the prize.
    void Claim();
    // The double-claim button: asks for a rewarded ad that pays twice the prize.
    void DoubleClaim();
    // The get-now button: asks for a rewarded ad that makes the next prize due now.
    void GetNow();
    // The close buttons: hides the panel.
    void Close();
    // Developer actions: one day or one hour forward, back to a fresh calendar, reload the scene.
    void AdvanceDay();
    void AdvanceHour();
    void ResetCalendar();
    void ReloadScene();

    // Back to day 0 (for tests).
    static void ResetStatics() { rewardDay = 0; }

private:
    // Subscribes to the calendar once it is known (the scene may set it after waking the panel).
    void Listen();
    void CheckTime();
    void PrepareDayCell();
    void BindButtons();
    void OnCalendarStarted(bool error);
    void TakePrize(bool doubled);
    void ShowClaimButtons(bool shown);
    void SetRewardAmount(int coins);
    engine::Routine OpenBox();
    engine::Routine CollectCoins(bool doubled);

    bool listening_ = false;
    // The countdown line, rebuilt in place each fixed step so that it keeps its storage.
    std::string status_;
};

}  // namespace Game
