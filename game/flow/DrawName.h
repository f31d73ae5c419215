#pragma once
// The naming panel of the packing box (ui_DrawPanel): the player types a name, a rewarded ad
// saves it onto the box; clearing it goes back to the plain box.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
}

namespace Game {

class DrawName : public engine::Component {
public:
    engine::Ref<engine::InputField> nameField;

    // The panel is shown: the field holds the current name.
    void OnEnable() override;
    // The save button: asks for a rewarded ad whose reward is SaveName.
    void WatchAdToSave();
    // Stores the field's name, applies the box and reports the claim.
    void SaveName();
    // Empties the field and stores the empty name, without a report.
    void ClearName();

private:
    // Stores the field's text as the name and applies the box.
    void StoreName();
};

}  // namespace Game
