/*
 * Works out a control's state and tint from its own flags and the UiSystem's hovered and pressed
 * controls on each call, so no stored state can go stale.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Graphic* Selectable::target() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    const UiSystem* ui = world().FindSystem<UiSystem>();
    // Hover is tested first, so a pressed control shows Normal while the pointer is off it.
    if (!ui || ui->hovered() != this) return State::Normal;
    return ui->pressed() == this ? State::Pressed : State::Highlighted;
}

Color Selectable::tint() const {
    switch (state()) {
        case State::Normal: return colors.normalColor;
        case State::Highlighted: return colors.highlightedColor;
        case State::Pressed: return colors.pressedColor;
        case State::Disabled: return colors.disabledColor;
    }
    return colors.normalColor;
}

}  // namespace engine
