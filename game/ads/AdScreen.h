#pragma once
// What the player sees of the ad networks: the full-screen ad (a house-ad card with the serving
// network's name, a countdown, and a close button once closing is allowed; a rewarded ad says
// whether it has paid), the banner across the bottom and the MREC in the middle. It draws the
// world's AdStage each frame; the close button closes the ad on screen. Showing the full-screen
// ad switches its object on, which pauses the game beneath (the scene puts a PauseWhileShown on it).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Game {

class AdScreen : public engine::Component {
public:
    AdScreen();

    engine::Ref<engine::GameObject> fullScreen;
    engine::Ref<engine::Text> networkLabel;
    engine::Ref<engine::Text> countdownLabel;
    engine::Ref<engine::Text> rewardNote;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::Image> banner;
    engine::Ref<engine::Text> bannerLabel;
    engine::Ref<engine::Image> mrec;
    engine::Ref<engine::Text> mrecLabel;

    void Update() override;
    // The close button: ends the full-screen ad on screen, if it may be closed.
    void CloseAd();

private:
    void ShowFullScreen();
    void ShowViews();
};

}  // namespace Game
