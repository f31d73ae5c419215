#pragma once
// Keeps an ad-gated control usable only while a rewarded ad is ready: it follows the ad facade's
// loaded and load-failed notifications, and checks the readiness each time it is enabled.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/Signal.h"

namespace engine {
class Button;
}

namespace Game {

class AdsButton : public engine::Component {
public:
    // Either may be left empty.
    engine::Ref<engine::Button> ClickableButton, AdIcon;

    // Follows the rewarded ad's loaded and load-failed notifications.
    void Awake() override;
    // Usable now iff a rewarded ad is ready.
    void OnEnable() override;
    // Stops following the notifications.
    void OnDestroy() override;

    // Makes the controls interactable.
    void ActivateButton();
    // Makes the controls non-interactable.
    void DeactivateButton();

private:
    void SetInteractable(bool interactable);

    services::SubscriptionId loadedSubscription_ = 0, failedSubscription_ = 0;
};

}  // namespace Game
