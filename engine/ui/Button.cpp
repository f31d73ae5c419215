/*
 * Runs onClick through Press for pointer clicks and direct calls alike, and keeps the button
 * registered with UiSystem while enabled.
 */
#include "engine/ui/Button.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnEnable() { world().GetSystem<UiSystem>().AddButton(*this); }

void Button::OnDisable() {
    if (auto* ui = world().FindSystem<UiSystem>()) ui->RemoveButton(*this);
}

}  // namespace engine
