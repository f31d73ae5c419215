#pragma once
// The daily reward panel of the HUD: a holder (kept active, it runs the calendar) with the panel
// inside it that the level flow shows and hides.

#include "engine/core/GameObject.h"

namespace Game {

class GameManager;

// Builds "DailyRewardHolder" under `hud` with the calendar and its panel, and assigns
// `ui_dailyRewardPanel`. Needs the coin counter (`ui_coin`) already built: the coins fly to it.
void BuildDailyRewardPanel(engine::GameObject& hud, GameManager& manager);

}  // namespace Game
