#pragma once
// The fail screen on ui_levelFail: while a rewarded ad is ready it offers a revive under a
// draining ring for about 5 s, then (or at once without an ad) the game-over panel with retry.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Game {

class FailLevel : public engine::Component {
public:
    // The ring drains in five spans of 0.2, one step of 0.01 every 0.05 s.
    static constexpr int kSpans = 5;
    static constexpr int kFullSteps = 100;
    static constexpr int kStepsPerSpan = kFullSteps / kSpans;
    static constexpr float kTick = 0.05f;

    engine::Ref<engine::GameObject> revivePanel;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::Image> reviveFill;  // radial; drains from 1 to 0
    engine::Ref<engine::GameObject> reviveBtn;  // child 1 carries the button that is made interactable
    engine::Ref<engine::Animator> reviveBtnAnimator;

    // The fail screen is shown: the revive offer with its countdown, or game over at once.
    void OnEnable() override;

private:
    engine::Routine ReviveCountdown();
    // Shows the game-over face and asks for an interstitial.
    void ShowGameOver();
    // Switches the revive offer's button and its attention animation on or off.
    void SetReviveOffered(bool offered);
    // Sets the ring to `steps` hundredths.
    void ShowFill(int steps);
};

}  // namespace Game
