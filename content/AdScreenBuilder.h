#pragma once
// The ad screens of the gameplay scene, on a canvas of their own above every other: the
// full-screen ad ("FullScreenAd", closed by the button "AdCloseButton"), the banner ("AdBanner")
// across the bottom and the MREC ("AdMrec") in the middle.

namespace engine {
class World;
}

namespace Game {

class AdScreen;

// Builds the ad canvas; the returned screen's `fullScreen` is the object to pause the game under.
AdScreen& BuildAdScreens(engine::World& world);

}  // namespace Game
