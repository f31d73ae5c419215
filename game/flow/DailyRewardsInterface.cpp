/*
 * Runs the daily reward panel around one flag, readyToClaim. In each fixed step the calendar's
 * clock moves on, and CheckTime either rewrites the countdown or, once no time is left, sets the
 * flag. StartOpeningReward then plays OpenBox, which fills rewardValue and shows the claim buttons
 * only at its end, so a claim has an amount to work with. TakePrize stores the day and the owed
 * sum first; CollectCoins then flies the coins and has the sum paid. Ads and coroutines outlast
 * the call that starts them, so their code tests its references again before use.
 */
#include "game/flow/DailyRewardsInterface.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/Animator.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Analytics.h"
#include "game/core/GameConstants.h"
#include "game/core/PrefKeys.h"
#include "game/flow/DailyRewardUI.h"
#include "game/flow/DailyRewards.h"
#include "game/flow/GameManager.h"
#include "game/flow/OwedPayout.h"

namespace Game {

namespace {

using engine::GameObject;
using std::chrono::hours;

constexpr const char* kBoxOpen = "BoxOpen";
// Seconds between AdvanceDay and the reopening of the box. The fixed steps in between let
// CheckTime see the moved clock, so StartOpeningReward can find readyToClaim set.
constexpr float kGetNowReopenDelay = 1.0f;

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}
// Compared first, so the panel's checks each step neither copy nor allocate.
void SetText(const engine::Ref<engine::Text>& label, std::string_view text) {
    if (label && label->text != text) label->text = text;
}

// Appends "hh:mm:ss" of the hours, minutes and seconds components of the time left (whole days
// are not shown, as the countdown never needs them) without a temporary string.
void AppendCountdown(std::string& out, Ticks left) {
    // The remainder drops whole days, and each smaller unit is cut from what the larger ones
    // leave: 26 h 3 min 5 s becomes 2 h, 3 min and 5 s, written as 02:03:05.
    const auto within = left % hours{24};
    const auto h = std::chrono::duration_cast<hours>(within);
    const auto m = std::chrono::duration_cast<std::chrono::minutes>(within - h);
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(within - h - m);
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(h.count()), int(m.count()), int(s.count()));
    // snprintf returns a negative number on failure; without the max it would turn into a huge
    // size_t. With it, a failure appends nothing.
    out.append(text, std::size_t(std::max(0, n)));
}

void Bind(const engine::Ref<engine::Button>& button, DailyRewardsInterface& panel,
          void (DailyRewardsInterface::*action)()) {
    // The member pointer is captured by value because the parameter is gone by the time of a
    // click; the panel is captured by reference and must still exist then.
    if (button) button->onClick.AddListener(panel, [&panel, action] { (panel.*action)(); });
}

}  // namespace

DailyRewardsInterface::DailyRewardsInterface() {
    // The name must stay equal to the one AdvanceDay passes to Invoke.
    RegisterMethod("StartOpeningReward", [this] { StartOpeningReward(); });
}

void DailyRewardsInterface::OnEnable() { Listen(); }

void DailyRewardsInterface::Listen() {
    // Called from both OnEnable and Start. Without a calendar the flag stays false, so the later
    // call tries again; once subscribed, enabling the panel again adds no second listener.
    if (listening_ || !dailyRewards) return;
    listening_ = true;
    // The listener stays on the calendar; a disabled panel ignores what it hears.
    dailyRewards->onInitialize.AddListener(*this, [this](bool error, const std::string&) {
        if (isActiveAndEnabled()) OnCalendarStarted(error);
    });
}

// StartOpeningReward turns this effect on and CollectCoins turns it off only near its end, so a
// panel hidden in between would come back with it still showing.
void DailyRewardsInterface::OnDisable() { SetShown(claimParticle, false); }

void DailyRewardsInterface::Start() {
    Listen();
    if (rewardContainer) boxAnimation = rewardContainer->GetComponent<engine::Animator>();
    // A stored day outside 0 to 8 is pulled to the nearest end before anything counts on from it.
    rewardDay = std::clamp(prefs::RewardDay.Get(), 0, kMaxRewardDay);
    PrepareDayCell();
    ShowClaimButtons(false);
    SetShown(panelDebug, isDebug);
    BindButtons();
    UpdateUI();
}

void DailyRewardsInterface::BindButtons() {
    Bind(buttonClaim, *this, &DailyRewardsInterface::Claim);
    Bind(buttonDoubleClaim, *this, &DailyRewardsInterface::DoubleClaim);
    Bind(buttonGetNow, *this, &DailyRewardsInterface::GetNow);
    Bind(buttonClose, *this, &DailyRewardsInterface::Close);
    Bind(buttonCloseWindow, *this, &DailyRewardsInterface::Close);
    Bind(buttonAdvanceDay, *this, &DailyRewardsInterface::AdvanceDay);
    Bind(buttonAdvanceHour, *this, &DailyRewardsInterface::AdvanceHour);
    Bind(buttonReset, *this, &DailyRewardsInterface::ResetCalendar);
    Bind(buttonReloadScene, *this, &DailyRewardsInterface::ReloadScene);
}

void DailyRewardsInterface::OnCalendarStarted(bool error) {
    if (error) return;
    UpdateUI();
    // Follows at once so the countdown or the ready texts appear without waiting for the next
    // fixed step.
    CheckTime();
}

void DailyRewardsInterface::PrepareDayCell() {
    // The day after the last stays on the last: 8 becomes 7, the cell shows day 7 + 1 = 8, and the
    // next TakePrize arrives at 8 again. The preference keeps 8.
    if (rewardDay >= kMaxRewardDay) {
        rewardDay = kMaxRewardDay - 1;
        prefs::RewardDay.Set(kMaxRewardDay);
    }
    if (!dailyRewardsGroup || !dailyRewards) return;
    auto* cell = dailyRewardsGroup->GetComponentInChildren<DailyRewardUI>(true);
    if (!cell) return;
    // rewardDay counts the days already taken, while the calendar numbers its days from 1: with 2
    // taken, the cell shows day 3.
    cell->day = rewardDay + 1;
    cell->reward = dailyRewards->GetReward(rewardDay + 1);
    cell->Refresh();
}

void DailyRewardsInterface::FixedUpdate() {
    if (!dailyRewards || !dailyRewards->isInitialized) return;
    // Has to come before CheckTime, which works from the time left on that clock.
    dailyRewards->Tick();
    CheckTime();
}

void DailyRewardsInterface::CheckTime() {
    if (!dailyRewards) return;
    const Ticks left = dailyRewards->GetTimeDifference();
    if (readyToClaim) {
        // Left unclaimed for a further whole day: the calendar starts again from its first day.
        if (left <= -hours{24}) {
            // This branch runs again in each step while the prize stays overdue, and repeating it
            // changes nothing further. At exactly 24 hours late the count is already back at 0, so
            // the next TakePrize stores day 1.
            UpdateUI();
            rewardDay = 0;
        }
    } else if (left > Ticks{0}) {
        status_.assign("Come back in ");
        AppendCountdown(status_, left);
        status_.append(" for your next reward");
        SetText(textTimeDue, status_);
        SetText(timeText, status_);
        // Hidden here because UpdateUI returns early while no prize is ready and leaves this
        // marker alone.
        SetShown(rewardAvailable, false);
    } else {
        // Zero time left already counts as due. The flag then holds until TakePrize or
        // ResetCalendar clears it, so the countdown does not come back by itself.
        readyToClaim = true;
        UpdateUI();
    }
}

void DailyRewardsInterface::UpdateUI() {
    SetShown(rewardParticle, readyToClaim);
    if (!readyToClaim) return;
    SetText(textTimeDue, "You can claim your reward!");
    SetText(timeText, "Daily Reward");
    SetShown(rewardAvailable, true);
    // With a prize waiting, these two buttons go; StartOpeningReward brings them back when it
    // finds none ready. buttonCloseWindow is left as it is.
    SetShown(buttonClose, false);
    SetShown(buttonGetNow, false);
}

void DailyRewardsInterface::StartOpeningReward() {
    // A ready prize leaves all showing and hiding to OpenBox. The lines below handle only the
    // waiting state, so both !readyToClaim tests there come out true.
    if (readyToClaim) {
        StartCoroutine(OpenBox());
        return;
    }
    SetShown(RewardText, false);
    SetShown(rewardContainer, true);
    SetShown(claimParticle, true);
    if (boxAnimation) boxAnimation->SetBool(kBoxOpen, false);
    SetShown(buttonClose, !readyToClaim);
    SetShown(buttonGetNow, !readyToClaim);
    ShowClaimButtons(false);
}

void DailyRewardsInterface::ShowClaimButtons(bool shown) {
    SetShown(buttonClaim, shown);
    SetShown(buttonDoubleClaim, shown);
}

void DailyRewardsInterface::SetRewardAmount(int coins) {
    if (!RewardText) return;
    const auto& children = RewardText->transform().children();
    if (!children.empty())
        if (auto* label = children.front()->gameObject().GetComponent<engine::Text>())
            label->text = GameManager::ScoreShow(coins);
    // Shown only after the text is set, so an earlier amount does not flash up.
    RewardText->SetActive(true);
}

engine::Routine DailyRewardsInterface::OpenBox() {
    PrepareDayCell();
    if (boxAnimation) boxAnimation->SetBool(kBoxOpen, true);
    // Read before the wait, so a calendar change during it does not alter the prize. With
    // lastReward 2 this leads to GetReward(3), which is entry 2 of the list.
    const int index = dailyRewards ? dailyRewards->lastReward : 0;
    co_await engine::WaitForSeconds(0.2f);

    // TakePrize and CollectCoins both work from this value, so it must be set before the claim
    // buttons appear.
    rewardValue = dailyRewards ? dailyRewards->GetReward(index + 1).reward : 0;
    SetRewardAmount(rewardValue);
    // The buttons come about 1.1 s after the box starts to open: 0.2 s, then five coins at 0.1 s
    // each, then 0.4 s. The haptic beat is kept even when no coin can be made.
    for (int i = 0; i < kCoinsOut; ++i) {
        if (cashImage && coinSystem) {
            const engine::vec3 from = collectImage ? collectImage->transform().position() : coinSystem->position();
            GameObject& coin = world().Instantiate(cashImage, from, engine::math::kIdentity, coinSystem.get());
            coin.transform().SetLocalScale({1, 1, 1});
            // Kept for CollectCoins, which flies these same coins to the counter and destroys
            // them.
            cashParticles.emplace_back(coin);
            const engine::vec3 burst{float(engine::Random::Range(-5, 5)), float(engine::Random::Range(-5, 5)), 0};
            engine::Tween::Move(coin.transform(), from + burst, 0.3f);
        }
        co_await engine::WaitForSeconds(0.1f);
        engine::Haptics::Play(engine::HapticPattern::MediumImpact);
    }
    co_await engine::WaitForSeconds(0.4f);
    SetShown(rewardContainer, false);
    ShowClaimButtons(true);
}

void DailyRewardsInterface::Claim() { TakePrize(false); }

void DailyRewardsInterface::TakePrize(bool doubled) {
    // Hidden first, so a second click cannot claim the same prize while the coins fly.
    ShowClaimButtons(false);
    rewardDay = std::min(rewardDay + 1, kMaxRewardDay);
    // The claimed day and its prize are stored as one, so the prize paid at the end of the
    // collection is paid at the next start if the run ends first.
    engine::PreferenceBatch batch;
    prefs::RewardDay.Set(rewardDay);
    if (dailyRewards) dailyRewards->ClaimPrize(rewardDay);
    // Must be the same sum that CollectCoins later hands to PayOwed: a prize of 50 taken doubled
    // is owed as 100 and paid as 100.
    OwedPayout::Owe(doubled ? 2 * rewardValue : rewardValue);
    batch.Commit();
    StartCoroutine(CollectCoins(doubled));
    // Cleared after ClaimPrize has stored the claim, so the next CheckTime judges the time left
    // from the new state.
    readyToClaim = false;
    UpdateUI();
}

void DailyRewardsInterface::DoubleClaim() {
    // GameManager::Revive sets this flag before its own ad request; here it is cleared because the
    // reward is not a revive.
    GameConstants::revive = false;
    if (!GameManager::inst) return;
    engine::Ref<DailyRewardsInterface> self(*this);
    GameManager::inst->ShowRewardedAds([self] {
        if (!self) return;
        // The buttons are hidden only here, so while the callback has not come the plain claim
        // stays open.
        self->ShowClaimButtons(false);
        Analytics::ReportChoice("Daily_Prize", "Claimed", "Double_Prize");
        GameConstants::revive = false;
        self->TakePrize(true);
    });
}

void DailyRewardsInterface::GetNow() {
    GameConstants::revive = false;
    if (!GameManager::inst) return;
    engine::Ref<DailyRewardsInterface> self(*this);
    GameManager::inst->ShowRewardedAds([self] {
        if (self) self->AdvanceDay();
    });
}

void DailyRewardsInterface::AdvanceDay() {
    // With 5 hours left, a day forward gives -19 hours: due, yet short of the -24 hours at which
    // CheckTime starts the count again.
    if (dailyRewards) dailyRewards->debugTime += hours{24};
    UpdateUI();
    Invoke("StartOpeningReward", kGetNowReopenDelay);
}

void DailyRewardsInterface::AdvanceHour() {
    if (dailyRewards) dailyRewards->debugTime += hours{1};
    UpdateUI();
}

void DailyRewardsInterface::ResetCalendar() {
    if (dailyRewards) {
        dailyRewards->Reset();
        // Reset deletes the stored state; the values held in memory are put back separately.
        dailyRewards->debugTime = Ticks{0};
        dailyRewards->lastRewardTime = RoundTripTime::Earliest();
    }
    readyToClaim = false;
}

void DailyRewardsInterface::ReloadScene() {
    world().scenes().LoadScene(world().scenes().GetActiveScene().buildIndex);
}

void DailyRewardsInterface::Close() {
    SetShown(canvas, false);
    if (GameManager::inst) GameManager::inst->HideDailyRewardpanel();
}

engine::Routine DailyRewardsInterface::CollectCoins(bool doubled) {
    if (boxAnimation) boxAnimation->SetBool(kBoxOpen, true);
    co_await engine::WaitForSeconds(0.5f);

    // Kept in a local so that the amount shown and the amount paid stay equal across the waits
    // below.
    const int paid = doubled ? 2 * rewardValue : rewardValue;
    SetRewardAmount(paid);
    SetShown(rewardContainer, false);
    co_await engine::WaitForSeconds(0.5f);

    // The loop keeps its place in cashParticles across the waits, so nothing may add to or clear
    // the list until it ends.
    for (const auto& coin : cashParticles) {
        if (coin && coinSystem) {
            const engine::vec3 target = coinSystem->position();
            // Only x and y come from the counter; each coin keeps its own depth.
            engine::Tween::Move(coin->transform(), {target.x, target.y, coin->transform().position().z}, 1.0f);
            engine::Tween::Rotate(coin->transform(), coinSystem->rotation(), 1.0f);
        }
        co_await engine::WaitForSeconds(0.1f);
    }
    // The last coin set off 0.1 s ago and flies for 1 s, so all have landed before they are
    // destroyed.
    co_await engine::WaitForSeconds(1.1f);

    if (coinSystem) {
        // The size is read before the counter shrinks, since it is what the pop grows back to.
        const engine::vec3 size = coinSystem->localScale();
        coinSystem->SetLocalScale({0.3f, 0.3f, 0});
        engine::Tween::Scale(*coinSystem, size, 0.25f);
    }
    SetShown(RewardText, false);
    for (const auto& coin : cashParticles)
        if (coin) world().Destroy(*coin);
    cashParticles.clear();

    // If the manager is gone by now, the sum stays owed and GameManager::LoadScene pays it at a
    // later start.
    if (GameManager::inst) GameManager::inst->PayOwed(paid, CoinReason::Daily);
    SetShown(claimParticle, false);
    if (GameManager::inst) GameManager::inst->UpdateBoostButtonUI();
    co_await engine::WaitForSeconds(0.5f);
    if (GameManager::inst) GameManager::inst->HideDailyRewardpanel();
}

}  // namespace Game
