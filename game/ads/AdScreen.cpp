/*
 * Redraws the ad views from the world's AdStage on each Update and keeps no ad state of its own.
 * CloseAd only asks the stage to close; the screen goes away at the next Update that finds no
 * current ad.
 */
#include "game/ads/AdScreen.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SetShown.h"
#include "services/AdStage.h"

namespace Game {

using services::AdFormat;

namespace {

// Whole seconds still to go, as a countdown shows them: 4.2 s reads 5.
std::string SecondsText(double seconds) { return std::to_string(int(std::ceil(seconds))) + " s"; }

// Writes only when the text differs, so a label refreshed every frame is not assigned the same
// string again. An unset label is skipped.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

}  // namespace

AdScreen::AdScreen() {
    RegisterMethod("CloseAd", [this] { CloseAd(); });
}

void AdScreen::Update() {
    ShowFullScreen();
    ShowViews();
}

void AdScreen::CloseAd() { world().GetSystem<services::AdStage>().Close(); }

void AdScreen::ShowFullScreen() {
    const services::AdStage& stage = world().GetSystem<services::AdStage>();
    const services::StagedAd* ad = stage.current();
    SetShown(fullScreen, ad != nullptr);
    if (!ad) return;
    SetText(networkLabel, "Ad by " + ad->networkName);
    const bool rewarded = ad->format == AdFormat::Rewarded;
    const bool watched = stage.watchedToEnd();
    if (watched)
        SetText(countdownLabel, rewarded ? "Reward earned" : "Ad finished");
    else
        SetText(countdownLabel, (rewarded ? "Reward in " : "Ad ends in ") + SecondsText(stage.secondsLeft()));
    // Switched off for other formats, so the note's text from an earlier rewarded ad does not
    // show.
    if (rewardNote) rewardNote->gameObject().SetActive(rewarded);
    if (rewarded)
        SetText(rewardNote, watched ? "Close the ad to collect your reward"
                                    : "Watch to the end to earn the reward: closing now gives nothing");
    // Follows the stage and not `watched`: where closing is allowed early, the note above warns
    // that the reward is lost.
    SetShown(closeButton, stage.closeAllowed());
}

void AdScreen::ShowViews() {
    const services::AdStage& stage = world().GetSystem<services::AdStage>();
    const auto show = [](const services::StagedView& view, const engine::Ref<engine::Image>& image,
                         const engine::Ref<engine::Text>& label) {
        if (!image) return;
        // A view that was asked for but has no ad to fill it stays hidden.
        const bool on = view.shown && view.filled;
        image->gameObject().SetActive(on);
        if (!on) return;
        image->color = {view.background.r, view.background.g, view.background.b, view.background.a};
        SetText(label, "Ad by " + view.networkName);
    };
    show(stage.view(AdFormat::Banner), banner, bannerLabel);
    show(stage.view(AdFormat::MRec), mrec, mrecLabel);
}

}  // namespace Game
