#pragma once
// The beat between a fatal hit and the fail card, on the fail screen's own object: a burst where
// the hand struck and a short slow-down, so the hit and the camera's big shake read before the
// card covers them; the screen's dim comes in over the beat and the card pops in after it. The fail
// screen itself (its countdown, its buttons) starts at the hit, as it always does: the beat only
// holds back how the card looks, and the countdown's seconds are game seconds.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace engine

namespace Game {

class RunPace;

class FailLevelImpact : public engine::Component {
public:
    // The game runs this much slower during the beat.
    static constexpr float kSlowTimeScale = 0.25f;
    // The beat in game seconds; about half a second as the player sees it.
    static constexpr float kBeatSeconds = 0.12f;
    // The card's pop in, game seconds once the beat is over.
    static constexpr float kCardSeconds = 0.25f;

    engine::Ref<RunPace> pace;
    engine::Ref<engine::ParticleSystem> burst;  // moved to the point of the hit and played
    engine::Ref<engine::GameObject> card;       // the fail screen's card
    engine::Ref<engine::Image> dim;             // the screen's dim behind the card

    // The hand struck at `point` with the fail screen up: the burst, the slow-down and the card's
    // entrance after it.
    void Strike(engine::vec3 point);
    // Leaves the screen whole for its next showing and the game at its pace.
    void OnDisable() override;

private:
    engine::Routine Beat();
    void SetDimAlpha(float alpha);

    float dimAlpha_ = 1;
    bool dimFaded_ = false;
};

}  // namespace Game
