#pragma once
// The daily prize calendar: which day may be claimed next and when, kept in "LastReward",
// "LastRewardTime" (UTC, round-trip text) and "DebugTime" (whole hours added to the clock).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "game/core/RoundTripTime.h"
#include "game/flow/Reward.h"

namespace Game {

class DailyRewards : public engine::Component {
public:
    std::vector<Reward> rewards;  // entry i is the prize of day i + 1
    DateTime lastRewardTime = RoundTripTime::Earliest();
    int availableReward = 0;  // 0: none yet
    int lastReward = 0;       // day claimed last; also the index of the next prize
    engine::UiEvent<int> onClaimPrize;
    Ticks debugTime{0};
    DateTime now = RoundTripTime::Earliest();
    engine::UiEvent<bool, std::string> onInitialize;  // error flag, message
    bool isInitialized = false;

    // Starts the calendar from the device clock and the stored state.
    void Start() override;
    // Advances the calendar's clock (once per physics step).
    void FixedUpdate() override;
    // Back from the background: takes the device clock again and checks the stored state.
    void OnApplicationPause(bool paused) override;

    // Stores the claim of `day` and checks the calendar again.
    void ClaimPrize(int day);
    // The prize of `day` (1 is the first); the first prize, with an error logged, for a day the
    // calendar does not have.
    Reward GetReward(int day) const;
    // Time left until the next prize (negative once it is overdue).
    Ticks GetTimeDifference() const;
    // Reads the stored state into lastReward, lastRewardTime and availableReward.
    void CheckRewards();
    // Deletes the stored state.
    void Reset();
    // Moves the clock on by the unscaled time since it last moved; a second call in the same
    // physics step does nothing, so the panel can make sure the clock is current before reading it.
    void Tick();

private:
    std::int64_t tickedStep_ = -1;
    double FrameStart() const;
    double tickedAt_ = 0;  // the world's unscaled time at the last tick
};

}  // namespace Game
