/*
 * Forwards static calls to the LevelReportState of whichever world is current at that moment, so
 * callers need no reference and this class keeps no state.
 */
#include "game/flow/LevelReport.h"

#include "engine/core/World.h"
#include "game/flow/LevelReportState.h"

namespace Game {

namespace {
// Looked up afresh on each call, since a kept reference would not follow a change of world.
LevelReportState& State() { return engine::World::Current().GetSystem<LevelReportState>(); }
}  // namespace

void LevelReport::SetListener(Listener listener) {
    // Clearing needs no world: without one there is nothing to clear.
    if (!listener && !engine::World::Exists()) return;
    State().listener = std::move(listener);
}

void LevelReport::RunStarted(int level) { State().RunStarted(level); }
void LevelReport::WinOpened(int cash, int chain) { State().WinOpened(cash, chain); }
void LevelReport::WinLeft(int coins) { State().WinLeft(coins); }
void LevelReport::Failed(int cash, int chain, int coins) { State().Failed(cash, chain, coins); }

}  // namespace Game
