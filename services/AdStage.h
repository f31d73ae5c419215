#pragma once
// What the simulated ad networks put on the screen: at most one full-screen ad (interstitial,
// rewarded or app-open) with its countdown and close rule, and the banner and MREC views. The
// game's ad screens draw it; the close button (or a test) ends the full-screen ad. In headless
// runs the user closes an ad once it has been watched to the end, unless something closed it
// first.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/System.h"
#include "services/AdFormat.h"
#include "services/MediationAdSdk.h"

namespace services {

struct StagedAd {
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    double duration = 5;    // seconds to its end
    double closeAfter = 0;  // seconds before it may be closed
    // Runs once as the ad goes, with whether it was watched to its end.
    std::function<void(bool watched)> onClose;
};

struct StagedView {
    bool shown = false;   // asked for by the game
    bool filled = false;  // has an ad to show
    std::string networkName;
    AdColor background{1, 1, 1, 1};  // where the ad does not cover the view
};

class AdStage : public engine::System {
public:
    explicit AdStage(engine::World& world) : engine::System(world, engine::system_order::kPlatform) {}

    // Puts `ad` on screen from now; an ad already up is closed first, unwatched.
    void Present(StagedAd ad);
    const StagedAd* current() const { return current_ ? &*current_ : nullptr; }
    bool showing() const { return current_.has_value(); }
    double secondsShown() const;
    double secondsLeft() const;
    bool watchedToEnd() const { return showing() && secondsLeft() <= 0; }
    // A rewarded ad may always be closed (without its reward before the end); the others only
    // after their close delay.
    bool closeAllowed() const;
    // The user closes the ad; false when there is none or it may not be closed yet.
    bool Close();

    // True in runs without a person: the ad closes itself once watched to the end.
    bool closeWhenWatched = false;

    StagedView& view(AdFormat f) { return f == AdFormat::MRec ? mrec_ : banner_; }
    const StagedView& view(AdFormat f) const { return f == AdFormat::MRec ? mrec_ : banner_; }

    void AfterUpdate() override;

private:
    double now() const;

    std::optional<StagedAd> current_;
    double shownAt_ = 0;
    StagedView banner_, mrec_;
};

}  // namespace services
