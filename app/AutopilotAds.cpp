/*
 * Decides by seeded draw how ads are met, then carries the decision out over later frames. Each
 * frame a full-screen ad is handled first, and offer buttons are looked at only when none is
 * showing. A decision is drawn once and remembered until its ad or offer goes away, so the draws
 * follow what appears, not the frame count.
 */
#include "app/AutopilotAds.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "services/AdStage.h"

namespace app {

namespace {

constexpr const char* kCloseButton = "AdCloseButton";

}  // namespace

AutopilotAds::AutopilotAds(std::uint64_t seed, double reactionSeconds, AdChoiceSettings settings)
    : random_(seed), reactionSeconds_(reactionSeconds), settings_(settings) {}

bool AutopilotAds::BeforeFrame(engine::World& world, double now) {
    return OnFullScreenAd(world, now) || OnOffer(world, now);
}

bool AutopilotAds::OnFullScreenAd(engine::World& world, double) {
    const services::AdStage* stage = world.FindSystem<services::AdStage>();
    if (!stage || !stage->showing()) {
        // Rearms the draw, so the next ad to show gets its own decision.
        adDecided_ = false;
        return false;
    }
    if (!adDecided_) {
        adDecided_ = true;
        ++adsSeen_;
        closeThisAdEarly_ = random_.value() < settings_.closeEarly;
    }
    // An ad is closed a reaction time after closing is allowed (early), or after its end.
    const bool done = closeThisAdEarly_ ? stage->closeAllowed() && !stage->watchedToEnd() : stage->watchedToEnd();
    // For an ad watched through, this counts from its end: with a duration of 15 and a reaction
    // time of 0.6, the press waits until 15.6 seconds have been shown.
    const double since = closeThisAdEarly_ ? stage->secondsShown() : stage->secondsShown() - stage->current()->duration;
    if (done && since >= reactionSeconds_ && stage->closeAllowed()) {
        if (closeThisAdEarly_) ++adsClosedEarly_;
        world.GetSystem<engine::UiSystem>().PressButton(kCloseButton);
    }
    return true;
}

bool AutopilotAds::OnOffer(engine::World& world, double now) {
    auto& ui = world.GetSystem<engine::UiSystem>();
    engine::Button* onScreen = nullptr;
    for (const char* name : kOfferButtons)
        if (engine::Button* b = ui.FindButton(name); b && b->IsInteractable() && ui.Reaches(*b)) {
            onScreen = b;
            break;
        }
    if (!onScreen) {
        offer_.reset();
        return false;
    }
    // Drawing again every frame would make a 0.5 chance of taking the offer a near certainty
    // within a few frames.
    if (offer_.get() != onScreen) {
        offer_ = onScreen;
        offerSince_ = now;
        takeOffer_ = random_.value() < settings_.takeOffer;
        ++offersSeen_;
    }
    // A declined offer leaves the screen to the usual buttons (no thanks, skip, retry...).
    if (!takeOffer_) return false;
    if (now - offerSince_ >= reactionSeconds_) {
        ++offersTaken_;
        onScreen->Press();
        offer_.reset();
        takeOffer_ = false;
    }
    return true;
}

}  // namespace app
