#pragma once
// A control that runs its actions when clicked: the pointer goes down and comes up over it.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // Clicks the button as a finger would: runs onClick if it is interactable and on an active
    // object. Tells whether it did.
    bool Press();

    // Enabled buttons are filed by their object's name with the UiSystem, which finds them by it.
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnClick() override { Press(); }
};

}  // namespace engine
