// GameManager: what the small screens of the HUD ask of the controller.

#include "game/chain/SnakeController.h"
#include "game/core/PrefKeys.h"
#include "game/flow/GameManager.h"

namespace Game {

void GameManager::UpdateBoxWithName() {
    if (PlayerController) PlayerController->UpdateSelectedBox(prefs::SelectedBoxInNamePanel.Get());
}

}  // namespace Game
