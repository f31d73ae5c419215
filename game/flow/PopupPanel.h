#pragma once
// The better-donut offer at the finish line (ui_popupPanel): it stops the run and shows one of
// its donuts; a rewarded ad turns the whole chain into that donut, fully decorated.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Game {

class PopupPanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> donuts;  // one shown at a time
    engine::Ref<engine::GameObject> skipBtn;
    int index = 0;  // of the donut on offer

    // The offer is shown: stops the run and picks the donut on offer.
    void OnEnable() override;
    // The claim button: asks for a rewarded ad whose reward makes the chain better donuts and
    // closes the offer.
    void Claim();
    // Shows the skip button.
    void ShowSkipBtn();
    // Asks for an interstitial.
    void ShowAd();
};

}  // namespace Game
