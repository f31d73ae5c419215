#pragma once
// Shrinks a card (never grows it) so that it and a margin around it fit its parent's rectangle:
// cards are laid out for a tall phone screen, and a wide window has far fewer canvas units of
// height. The scale follows the window as it is resized.

#include "engine/core/Component.h"

namespace engine {

class PanelFit : public engine::Component {
public:
    float margin = 30;  // canvas units kept clear on every side

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Fit();
};

}  // namespace engine
