/*
 * Lets the player name the box: the field starts with the manager's current name, and both saving
 * after an ad and clearing go through StoreName.
 */
#include "game/flow/DrawName.h"

#include "engine/ui/InputField.h"
#include "game/core/Analytics.h"
#include "game/core/GameConstants.h"
#include "game/core/PrefKeys.h"
#include "game/flow/GameManager.h"
#include "game/startup/Data.h"

namespace Game {

void DrawName::OnEnable() {
    if (nameField && GameManager::inst) nameField->SetText(GameManager::inst->playerName);
}

void DrawName::WatchAdToSave() {
    GameConstants::revive = false;
    if (!GameManager::inst) return;
    GameManager::inst->ShowRewardedAds([self = engine::Ref<DrawName>(this)] {
        if (self) self->SaveName();
    });
}

void DrawName::SaveName() {
    StoreName();
    // Unlike most choices, the design event of this claim also waits for the analytics platform.
    if (Data::Instance().firebaseLoaded) Analytics::ReportChoice("Shape_Unlock", "Claimed", "Box");
}

void DrawName::ClearName() {
    if (nameField) nameField->SetText("");
    StoreName();
}

void DrawName::StoreName() {
    const std::string text = nameField ? nameField->text() : std::string();
    // The preference is written even without a manager, so the name is kept for the next
    // GameManager::Awake; only the update of the box is skipped.
    prefs::PlayerName.Set(text);
    if (!GameManager::inst) return;
    GameManager::inst->playerName = text;
    GameManager::inst->UpdateBoxWithName();
}

}  // namespace Game
