/*
 * Switches two optional buttons together. Awake subscribes to the ad signals, OnEnable sets the
 * state from the readiness flag, and both routes end in SetInteractable; OnDestroy unsubscribes
 * with the ids Awake stored.
 */
#include "game/flow/AdsButton.h"

#include "engine/ui/Button.h"
#include "game/ads/AdFacade.h"
#include "game/core/GameConstants.h"

namespace Game {

void AdsButton::Awake() {
    // The callback holds a Ref and tests it, so a notification that arrives after this component
    // is gone does nothing.
    loadedSubscription_ = AdFacade::OnAdsLoaded.Subscribe([self = engine::Ref<AdsButton>(this)] {
        if (self) self->ActivateButton();
    });
    failedSubscription_ = AdFacade::OnAdsLoadedFailed.Subscribe([self = engine::Ref<AdsButton>(this)] {
        if (self) self->DeactivateButton();
    });
}

void AdsButton::OnEnable() {
    if (GameConstants::isRewardedAdReady)
        ActivateButton();
    else
        DeactivateButton();
}

void AdsButton::OnDestroy() {
    AdFacade::OnAdsLoaded.Unsubscribe(loadedSubscription_);
    AdFacade::OnAdsLoadedFailed.Unsubscribe(failedSubscription_);
}

void AdsButton::ActivateButton() { SetInteractable(true); }

void AdsButton::DeactivateButton() { SetInteractable(false); }

void AdsButton::SetInteractable(bool interactable) {
    if (ClickableButton) ClickableButton->interactable = interactable;
    if (AdIcon) AdIcon->interactable = interactable;
}

}  // namespace Game
