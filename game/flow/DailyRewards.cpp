#include "game/flow/DailyRewards.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Analytics.h"
#include "game/core/DeviceClock.h"
#include "game/core/PrefKeys.h"
#include "game/flow/DailyRewardsInterface.h"

namespace Game {

namespace {

using std::chrono::hours;

constexpr hours kDay{24};
// A claim stored this far behind the device clock means the calendar's clock ran away.
constexpr hours kClockDrift{2};
// The debug offset is read within a century either way: far past any use, and far inside the
// range of the clock's ticks.
constexpr int kMaxDebugHours = 24 * 366 * 100;

std::string StoredTime() { return engine::PlayerPrefs::GetString(prefs::LastRewardTime, ""); }

}  // namespace

// The device clock is read as the frame begins: the frame's own time still passes after it.
double DailyRewards::FrameStart() const {
    const engine::TimeState& t = world().time();
    return t.unscaledTimeAsDouble() - t.unscaledDeltaTime();
}

void DailyRewards::Start() {
    now = DeviceClock::Now();
    tickedAt_ = FrameStart();
    isInitialized = true;
    debugTime = hours{std::clamp(prefs::DebugTime.Get(), -kMaxDebugHours, kMaxDebugHours)};
    CheckRewards();
    onInitialize.Invoke(false, "");
}

void DailyRewards::FixedUpdate() { Tick(); }

void DailyRewards::Tick() {
    if (!isInitialized) return;
    const std::int64_t step = world().time().fixedStepCount();
    if (step == tickedStep_) return;
    tickedStep_ = step;
    // The time since the last tick rather than the frame's time at every step: a frame runs any
    // number of physics steps, and the calendar must keep pace with the device's clock.
    const double at = world().time().unscaledTimeAsDouble();
    now += std::chrono::round<Ticks>(std::chrono::duration<double>(std::max(0.0, at - tickedAt_)));
    tickedAt_ = at;
}

void DailyRewards::OnApplicationPause(bool paused) {
    if (paused) return;
    now = DeviceClock::Now();
    tickedAt_ = FrameStart();
    CheckRewards();
}

void DailyRewards::CheckRewards() {
    // A day past the calendar is reported where its prize is looked up; it only must not overflow.
    lastReward = std::clamp(prefs::LastReward.Get(), 0, std::numeric_limits<int>::max() - 1);
    const std::string stored = StoredTime();
    if (stored.empty()) {
        availableReward = 1;
        return;
    }
    const auto parsed = RoundTripTime::Parse(stored);
    if (!parsed) {
        // A damaged time is taken as no claim yet: the player gets the first day again rather
        // than a calendar stuck on a time that can never come.
        engine::Debug::LogError(std::string("Daily reward: the stored \"") + prefs::LastRewardTime +
                                "\" is not a round-trip date-time: \"" + stored + "\"; taken as absent");
        availableReward = 1;
        return;
    }
    lastRewardTime = *parsed;
    const double elapsedHours = std::chrono::duration<double, std::ratio<3600>>(now + debugTime - lastRewardTime).count();
    const auto days = static_cast<long long>(std::floor(std::fabs(elapsedHours) / 24.0));
    if (days == 0) {
        availableReward = 0;
    } else if (days == 1) {
        if (lastReward == int(rewards.size())) lastReward = 0;
        availableReward = lastReward + 1;
    } else {
        lastReward = 0;
        availableReward = 1;
    }
}

void DailyRewards::ClaimPrize(int day) {
    Analytics::ReportChoice("Daily_Prize", "Claimed", "Prize");
    onClaimPrize.Invoke(day);
    prefs::LastReward.Set(day);
    const DateTime claimed = now + debugTime;
    engine::PlayerPrefs::SetString(prefs::LastRewardTime, RoundTripTime::Format(claimed));
    prefs::DebugTime.Set(int(std::chrono::duration_cast<hours>(debugTime).count()));
    if (DeviceClock::Now() + debugTime > claimed + kClockDrift) {
        DailyRewardsInterface::rewardDay = 0;
        Reset();
    }
    CheckRewards();
}

Reward DailyRewards::GetReward(int day) const {
    if (day >= 1 && day <= int(rewards.size())) return rewards[day - 1];
    engine::Debug::LogError("Daily reward: the calendar has no day " + std::to_string(day) + " of " +
                            std::to_string(rewards.size()));
    return rewards.empty() ? Reward{} : rewards.front();
}

Ticks DailyRewards::GetTimeDifference() const { return lastRewardTime - now - debugTime + kDay; }

void DailyRewards::Reset() {
    prefs::LastReward.Delete();
    engine::PlayerPrefs::DeleteKey(prefs::LastRewardTime);
    prefs::DebugTime.Delete();
}

}  // namespace Game
