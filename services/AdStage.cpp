/*
 * Keeps one full-screen ad and works out its countdown and close permission on demand from the
 * unscaled world time since it was presented, so no timer needs updating. Closing moves the ad out
 * and empties the slot before its callback runs, so the callback finds nothing showing.
 */
#include "services/AdStage.h"

#include <algorithm>

#include "engine/core/World.h"

namespace services {

double AdStage::now() const { return world().time().unscaledTimeAsDouble(); }

void AdStage::Present(StagedAd ad) {
    if (current_) {
        // Closed as if the user had left it; the new ad takes the screen.
        StagedAd old = std::move(*current_);
        current_.reset();
        if (old.onClose) old.onClose(false);
    }
    current_ = std::move(ad);
    shownAt_ = now();
}

double AdStage::secondsShown() const { return showing() ? now() - shownAt_ : 0; }

double AdStage::secondsLeft() const { return showing() ? std::max(0.0, current_->duration - secondsShown()) : 0; }

bool AdStage::closeAllowed() const {
    if (!showing()) return false;
    return current_->format == AdFormat::Rewarded || secondsShown() >= current_->closeAfter;
}

bool AdStage::Close() {
    if (!closeAllowed()) return false;
    // Read before the slot is emptied, because watchedToEnd is false once nothing is showing.
    const bool watched = watchedToEnd();
    StagedAd closing = std::move(*current_);
    current_.reset();
    if (closing.onClose) closing.onClose(watched);
    return true;
}

void AdStage::AfterUpdate() {
    if (closeWhenWatched && watchedToEnd()) Close();
}

}  // namespace services
